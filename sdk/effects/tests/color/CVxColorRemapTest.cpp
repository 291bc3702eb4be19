// "color remap": the level maps, the curve tables and their cache on the CPU, and the effect on
// llvmpipe against the table it builds, semi-transparent pixels, half-float colours beyond 1.
#include "CVxCurveTableCache_p.h"
#include "ColorEffectTest.h"
#include "VxColorRemapTable_p.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace {

using CVxColorRemapTest = ColorEffectTest;

// Points come in threes: a key followed by its two handles. This curve has keys at (0,0.2) and
// (1,1), so its table starts at 0.2 * 255 = 51 and ends at 255.
constexpr const char* kLiftCurve = "(0,0.2),(0,0.2),(0.3,0.4),(1,1),(0.7,0.9),(1,1)";

// Mirrors the effect in its order of work: limit the colour, apply saturation around the luma,
// then look each channel up. Changing saturation after the lookup would give other colours, as the
// curves are not linear.
SCpuImage RemapReference(const SCpuImage& picture, const std::array<std::uint8_t, 1024>& table, float saturation,
    bool halfFloat)
{
    const auto lookup = [&](float value, int channel) {
        // The factors are 255/256 and 0.5/256, which place the value i/255 on the centre of texel
        // i. A value of 0.5 gives u = 0.5 and texel 128. Values outside 0..1 end on the first or
        // last texel through the clamp.
        const float u = value * 0.99609375f + 0.001953125f;
        const int texel = std::clamp(int(std::floor(u * 256)), 0, 255);
        return float(table[std::size_t(4 * texel + channel)]) / 255.0f;
    };
    return MapStraight(picture, [&](const RgbaF& straight) {
        RgbaF rgb = straight;
        for (int c = 0; c < 3; ++c)
            rgb[std::size_t(c)] = halfFloat ? rgb[std::size_t(c)] : std::min(rgb[std::size_t(c)], 1.0f);
        const float luma = 0.2126f * rgb[0] + 0.7152f * rgb[1] + 0.0722f * rgb[2];
        // A saturation of 0 collapses the channels onto the luma, 1 keeps them, and more than 1
        // can push them below 0 or above 1 before the lookup.
        for (int c = 0; c < 3; ++c)
            rgb[std::size_t(c)] = luma + (rgb[std::size_t(c)] - luma) * saturation;
        // The 8-bit stage reads the table's last texel for anything beyond it.
        const bool beyond = halfFloat && (rgb[0] > 1 || rgb[1] > 1 || rgb[2] > 1);
        RgbaF out { 0, 0, 0, straight[3] };
        for (int c = 0; c < 3; ++c) {
            const float v = rgb[std::size_t(c)];
            if (!beyond) {
                out[std::size_t(c)] = lookup(v, c);
                continue;
            }
            // For a value of 0 or more the line runs through the table's two ends: 1.5 on
            // kLiftCurve gives 0.2 + (1 - 0.2) * 1.5 = 1.4. Below 0 both lookups hit the first
            // texel, so the result stays constant.
            const float origin = std::min(std::floor(v), 0.0f);
            const float at0 = lookup(origin, c);
            out[std::size_t(c)] = at0 + (lookup(origin + 1, c) - at0) * (v - origin);
        }
        return out;
    });
}

// The settings a test varies, with defaults that change nothing. Apply hands them to the effect
// and TableOf to the CPU table, so a new field has to reach both or the two will disagree.
struct SRemap {
    std::string allCurve = kVxIdentityCurveText;
    std::string redCurve = kVxIdentityCurveText;
    SVxLevels all;
    SVxLevels green;
    float saturation = 1;
};

void Apply(IVxEffectSettings& settings, const SRemap& remap)
{
    settings.SetStringParam(100, CVxString(remap.allCurve.c_str()));
    settings.SetStringParam(200, CVxString(remap.redCurve.c_str()));
    // The order of the four values matters, as the loop below gives them consecutive ids in steps
    // of 100: 500 to 800 for all channels and 1300 to 1600 for green.
    const float all[4] = { remap.all.minInput, remap.all.maxInput, remap.all.minOutput, remap.all.maxOutput };
    const float green[4]
        = { remap.green.minInput, remap.green.maxInput, remap.green.minOutput, remap.green.maxOutput };
    for (int i = 0; i < 4; ++i) {
        settings.SetFloatParam(500 + 100 * i, all[i]);
        settings.SetFloatParam(1300 + 100 * i, green[i]);
    }
    settings.SetFloatParam(2100, remap.saturation);
}

// Builds the expected table with the library's own function. The inputs hold only pointers to the
// curves, so the local byte arrays must live until VxColorRemapTable returns.
std::array<std::uint8_t, 1024> TableOf(const SRemap& remap)
{
    const SVxCurveBytes all = VxCurveBytes(CVxString(remap.allCurve.c_str()));
    const SVxCurveBytes red = VxCurveBytes(CVxString(remap.redCurve.c_str()));
    const SVxCurveBytes identity = VxCurveBytes(CVxString(kVxIdentityCurveText));
    SVxColorRemapInputs inputs;
    inputs.all = remap.all;
    inputs.channels[1] = remap.green;
    inputs.allCurve = &all;
    inputs.channelCurves[0] = &red;
    inputs.channelCurves[1] = &identity;
    inputs.channelCurves[2] = &identity;
    return VxColorRemapTable(inputs);
}

} // namespace

TEST(VxColorRemapTableTest, FoldsLevelsAndCurvesIntoOneTablePerChannel)
{
    // Entries are four bytes apart, red, green and blue followed by 255. With identity curves and
    // default levels entry i must hold exactly i, so any rounding drift shows up here.
    SRemap identity;
    const std::array<std::uint8_t, 1024> plain = TableOf(identity);
    for (int i = 0; i < 256; ++i) {
        for (int c = 0; c < 3; ++c)
            ASSERT_EQ(plain[std::size_t(4 * i + c)], i) << i;
        ASSERT_EQ(plain[std::size_t(4 * i + 3)], 255);
    }
    // Output black 0.5: black lands on entry 128 (127.5 rounds up), white stays 255.
    SRemap lifted;
    lifted.all.minOutput = 0.5f;
    const std::array<std::uint8_t, 1024> table = TableOf(lifted);
    EXPECT_EQ(table[0], 128);
    EXPECT_EQ(table[4 * 255], 255);
    // Equal input levels are widened instead of dividing by zero.
    float slope = 0;
    float offset = 0;
    // A slope of 10000 corresponds to an input range widened to about 1e-4.
    VxCombineLevelMaps({ 0.5f, 0.5f, 0, 1 }, {}, &slope, &offset);
    EXPECT_TRUE(std::isfinite(slope) && std::isfinite(offset));
    EXPECT_NEAR(slope, 10000.0f, 5.0f);
    // The channel's levels come after the all-channel ones: y = g + (c + (x - a)(d - c)/(b - a) - e) s.
    VxCombineLevelMaps({ 0.2f, 0.8f, 0.1f, 0.9f }, { 0.1f, 0.9f, 0.0f, 0.5f }, &slope, &offset);
    const float x = 0.6f;
    const float expected = 0.0f + (0.1f + (x - 0.2f) * 0.8f / 0.6f - 0.1f) * (0.5f / 0.8f);
    EXPECT_NEAR(slope * x + offset, expected, 1e-5f);
}

TEST(VxCurveTableTest, ReadsCurveTextsAsTheEditorWritesThem)
{
    const SVxCurveBytes identity = VxCurveBytes(CVxString(kVxIdentityCurveText));
    // An empty text counts as no curve and gives the identity, unlike a text that holds no points,
    // which gives zeros.
    const SVxCurveBytes empty = VxCurveBytes(CVxString());
    for (int i = 0; i < 256; ++i) {
        ASSERT_EQ(identity[std::size_t(i)], i);
        ASSERT_EQ(empty[std::size_t(i)], i);
    }
    // Text without a single point: a curve without keys, 0 everywhere.
    const SVxCurveBytes zeros = VxCurveBytes(CVxString("no points here"));
    EXPECT_EQ(*std::max_element(zeros.begin(), zeros.end()), 0);
    // Four points: one key at y 0.7, the fourth dropped.
    const SVxCurveBytes flat = VxCurveBytes(CVxString("(0.5,0.7),(0.4,0.7),(0.6,0.7),(1,1)"));
    EXPECT_EQ(flat[0], 179);
    EXPECT_EQ(flat[255], 179);
    const SVxCurveBytes lift = VxCurveBytes(CVxString(kLiftCurve));
    EXPECT_EQ(lift[0], 51);
    EXPECT_EQ(lift[255], 255);
    EXPECT_GT(lift[128], 128);
    // The sampling hands out x itself without a curve.
    std::vector<float> values(5);
    FillCurveTable(CVxString(), 5, [&](float value, std::uint32_t i) { values[i] = value; });
    EXPECT_EQ(values, (std::vector<float> { 0, 0.25f, 0.5f, 0.75f, 1 }));
}

TEST(CVxCurveTableCacheTest, KeepsTheSixteenMostRecentTexts)
{
    CVxCurveTableCache cache;
    // Each text is one key at height i/100, so neighbouring tables differ by two or three steps of
    // 255 and an entry returned for the wrong text would be noticed.
    const auto text = [](int i) { return CVxString(("(0," + std::to_string(i) + "e-2),(0,0),(1,0)").c_str()); };
    // Seventeen different texts are one more than the cache holds, which forces an eviction on the
    // last round.
    for (int i = 0; i < 17; ++i)
        EXPECT_EQ(cache.Get(text(i)), VxCurveBytes(text(i))) << i;
    EXPECT_EQ(cache.count(), 16u);
    // The first text was evicted and is made again.
    EXPECT_EQ(cache.Get(text(0)), VxCurveBytes(text(0)));
    EXPECT_EQ(cache.count(), 16u);
}

TEST_F(CVxColorRemapTest, MapsStraightColoursThroughItsTableOnEitherOutput)
{
    const SCpuImage picture = ColorTestPicture();
    SRemap defaults;
    // Combines every setting that SRemap carries, and its saturation of 1.6 drives some colours
    // out of 0..1 ahead of the lookup.
    SRemap graded;
    graded.allCurve = kLiftCurve;
    graded.redCurve = "(0,0),(0,0),(0.5,0.2),(1,0.8),(0.8,0.7),(1,0.8)";
    graded.green = { 0.1f, 0.9f, 0.05f, 0.95f };
    graded.saturation = 1.6f;
    SRemap greyed;
    greyed.saturation = 0;
    for (bool halfFloat : { false, true }) {
        for (const SRemap* remap : { &defaults, &graded, &greyed }) {
            SCOPED_TRACE(::testing::Message() << "saturation " << remap->saturation << " half " << halfFloat);
            const SCpuImage rendered = Render("color remap", picture,
                [&](IVxEffectSettings& settings) { Apply(settings, *remap); }, halfFloat);
            // The reference shares VxColorRemapTable with the code under test, so this checks the
            // saturation and the lookup; the table's contents are covered by the tests above.
            EXPECT_TRUE(ImagesNear(
                rendered, RemapReference(picture, TableOf(*remap), remap->saturation, halfFloat), 1.5f / 255));
        }
    }
    // The defaults leave an 8-bit picture as it was.
    EXPECT_TRUE(ImagesNear(
        Render("color remap", picture, [&](IVxEffectSettings& settings) { Apply(settings, defaults); }), picture,
        1.5f / 255));
}

TEST_F(CVxColorRemapTest, ExtendsTheTableBeyondOneOnHalfFloatFrames)
{
    // Red 1.5 with green and blue inside: red follows the line through the table's ends.
    const SCpuImage bright = SCpuImage::Generate(2, 1, [](int x, int) {
        return x == 0 ? RgbaF { 1.5f, 0.25f, 0.5f, 1 } : RgbaF { 0.75f, 2.0f, 0.5f, 0.5f };
    });
    SRemap graded;
    graded.allCurve = kLiftCurve;
    const CVxComPtr<IVxVideoFrame> input = HalfFloatFrameOf(bright);
    const SCpuImage rendered
        = RenderFrame("color remap", input.get(), [&](IVxEffectSettings& settings) { Apply(settings, graded); });
    // Half-float output has no 8-bit rounding, hence a tolerance much tighter than in the other
    // tests.
    EXPECT_TRUE(ImagesNear(rendered, RemapReference(bright, TableOf(graded), 1, true), 2e-3f));
    // The expected red is 1.4. This separate bound fails if both the effect and the reference were
    // ever to stop at 1.
    EXPECT_GT(rendered.at(0, 0)[0], 1.2f);
}
