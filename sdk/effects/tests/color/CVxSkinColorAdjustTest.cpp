// "skin color": its presets and cheek squares, and on llvmpipe the measurement kept in the context,
// the adjustment pass against a CPU reference of its per-pixel arithmetic, the tables it hands to
// "lut" (built at build time) and the frames it measures as having no face.
#include "CVxFaceLandmarks2D.h"
#include "CVxSkinColorAdjustContext_p.h"
#include "GpuEffectTest.h"
#include "IVxEffectContext.h"
#include "IVxVideoFrame.h"
#include "VxSkinColorPresets_p.h"
#include "VxSkinSquares_p.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

constexpr int kSkinColorWidth = 64;
constexpr int kSkinColorHeight = 48;
// Its luma is about 0.63 (0.299 * 200 + 0.587 * 150 + 0.114 * 120 = 161.5 of 255), against 10 of
// 255 for a speck. Changing it means checking that it still falls inside the luma band the
// measurement accepts.
const RgbaF kSkin { 200 / 255.0f, 150 / 255.0f, 120 / 255.0f, 1 };

// Blue-grey with two cheek patches of skin, each with a dark speck that the luma band leaves out.
SCpuImage Face(const RgbaF& skin = kSkin)
{
    return SCpuImage::Generate(kSkinColorWidth, kSkinColorHeight, [&](int x, int y) {
        // The patches span columns 8 to 27 and 36 to 55 in rows 12 to 29, so a 13-pixel square
        // centred on (18, 20) or (46, 20) lies wholly on skin with a few pixels to spare.
        const bool cheek = y >= 12 && y < 30 && ((x >= 8 && x < 28) || (x >= 36 && x < 56));
        // The specks sit at the very centres of the two squares. They are tested before the
        // patches because they lie inside them.
        const bool speck = y == 20 && (x == 18 || x == 46);
        if (speck)
            return RgbaF { 10 / 255.0f, 10 / 255.0f, 10 / 255.0f, 1 };
        if (cheek)
            return skin;
        return RgbaF { 60 / 255.0f, 90 / 255.0f, 140 / 255.0f, 1 };
    });
}

// 106 points whose cheek pairs lie across the patches: squares centred on (18, 20) and (46, 20),
// 13 pixels a side.
CVxRefPtr<CVxFaceLandmarks2D> Landmarks(std::size_t count = 106)
{
    CVxRefPtr<CVxFaceLandmarks2D> landmarks(new CVxFaceLandmarks2D());
    landmarks->points().resize(count);
    // The highest index written is 83, so short lists are left unfilled. Lists of 105 and 107
    // points get the same valid cheek points as 106, which leaves their count as the sole reason
    // to refuse them.
    if (count > 83) {
        // Points 6 and 82 have their midpoint at x = (10 + 26) / 2 = 18, points 83 and 26 at (38 +
        // 54) / 2 = 46. Both pairs are 16 pixels apart.
        landmarks->points()[6] = { 10, 20 };
        landmarks->points()[82] = { 26, 20 };
        landmarks->points()[83] = { 38, 20 };
        landmarks->points()[26] = { 54, 20 };
    }
    return landmarks;
}

float Luma601(const std::array<float, 3>& c)
{
    return 0.299f * c[0] + 0.587f * c[1] + 0.114f * c[2];
}

// The adjustment pass for the skin colour, style and scale.
SCpuImage AdjustReference(const SCpuImage& picture, const std::array<float, 3>& skin, int style, float scale, bool face)
{
    SVxSkinAdjustStyle v = VxSkinAdjustStyleOf(style);
    // With a width of 100 the Gaussian below is practically 1 for any colour: against 0.5 grey the
    // squared distance is at most 0.75, giving exp(-0.0000375). The skin luma then has no
    // influence either, as the contrast step is multiplied by zero.
    if (!face) {
        v.iwRGB = 100;
        v.enhanceFactor = 0;
    }
    return SCpuImage::Generate(picture.width, picture.height, [&](int x, int y) {
        const RgbaF texel = picture.at(x, y);
        const float a = texel[3];
        // Works on straight colour. The floor on alpha avoids dividing by zero, and a fully
        // transparent pixel still ends as zero because the result is multiplied by alpha again.
        std::array<float, 3> rgb { texel[0] / std::max(a, 0.001f), texel[1] / std::max(a, 0.001f),
            texel[2] / std::max(a, 0.001f) };
        float d2 = 0;
        for (int c = 0; c < 3; ++c)
            d2 += (rgb[c] - skin[c]) * (rgb[c] - skin[c]);
        // The mask is 1 at the skin colour and falls with distance: one iwRGB away it is
        // exp(-0.5), about 0.61. The small constant keeps the division defined for a width of
        // zero.
        float m = std::exp(-0.5f * d2 / (v.iwRGB * v.iwRGB + 1e-8f));
        // ifSmooth is a blend weight, not just a switch: 1 replaces the mask by its smoothstep and
        // a fraction mixes the two.
        if (v.ifSmooth != 0)
            m = m + (GlslSmoothStep(v.stepLB, v.stepUB, m) - m) * v.ifSmooth;
        std::array<float, 3> t {};
        for (int c = 0; c < 3; ++c) {
            // The floor keeps the base of the power above zero, so black stays finite whatever the
            // exponent.
            const float curved = std::pow(std::max(rgb[c], 1e-6f), v.rgbGamma[c]);
            t[c] = rgb[c] + (curved - rgb[c]) * m * scale;
            // Multiplies the colour already curved, so the order of these two lines matters. The
            // clamp that follows keeps the YIQ conversion on values in 0 ... 1.
            t[c] += t[c] * (scale * v.blackLight) * m;
            t[c] = std::clamp(t[c], 0.0f, 1.0f);
        }
        float yy = 0.299f * t[0] + 0.587f * t[1] + 0.114f * t[2];
        const float i = 0.596f * t[0] - 0.274f * t[1] - 0.322f * t[2];
        const float q = 0.211f * t[0] - 0.523f * t[1] + 0.312f * t[2];
        yy = std::clamp(yy + (yy - Luma601(skin)) * 0.3f * v.enhanceFactor, 0.0f, 1.0f);
        const float back[3]
            = { yy + 0.956f * i + 0.621f * q, yy - 0.272f * i - 0.647f * q, yy - 1.106f * i + 1.703f * q };
        RgbaF out {};
        // The mask and scale apply a second time here, so a mask of zero returns the input colour.
        // Multiplying by alpha restores premultiplied output.
        for (int c = 0; c < 3; ++c)
            out[c] = std::clamp(t[c] + (back[c] - t[c]) * m * scale, 0.0f, 1.0f) * a;
        out[3] = a;
        return out;
    });
}

// Keeps one effect and one context for the length of a test, so a colour measured by one render is
// still there for the next. Tests read that state through State() and also write it to start from
// a chosen colour.
class CVxSkinColorAdjustTest : public GpuEffectTest {
protected:
    void SetUp() override
    {
        GpuEffectTest::SetUp();
        effect = CreateEffect("skin color");
        IVxEffectContext* made = nullptr;
        // A fatal failure in SetUp makes gtest skip the test body, so State() is not reached with
        // a null context.
        ASSERT_EQ(effect->CreateEffectContext(false, &made), VxResultSuccess);
        context.reset(made);
    }
    void TearDown() override
    {
        // The context goes before the effect that made it, and both go before the base fixture is
        // torn down.
        context.reset();
        effect.reset();
        GpuEffectTest::TearDown();
    }
    // The cast is unchecked. It holds because the context was made by the "skin color" effect
    // itself.
    CVxSkinColorAdjustContext& State() { return *static_cast<CVxSkinColorAdjustContext*>(context.get()); }
    // Turns automatic mode off, so that the selection and the intensity decide the result.
    // Landmarks may be null. Callers pass a pointer from a temporary that is released once the
    // statement ends, so the settings have to hold their own reference.
    CVxComPtr<IVxEffectSettings> Manual(int selected, double intensity, CVxFaceLandmarks2D* landmarks)
    {
        CVxComPtr<IVxEffectSettings> settings = CreateSettings(effect.get());
        settings->SetBooleanParam(600, 0);
        settings->SetIntParam(200, selected);
        settings->SetFloatParam(300, intensity);
        settings->SetObjectParam(100, landmarks);
        return settings;
    }
    // Hands the result back instead of asserting success, since one test expects a failure and
    // still compares the frame that was drawn.
    SCpuImage RenderWith(IVxEffectSettings* settings, const SCpuImage& picture, VxResult* result,
        ETestRows rows = ETestRows::Uploaded, bool halfFloat = false)
    {
        const CVxComPtr<IVxVideoFrame> input = FrameOf(picture, rows, halfFloat);
        const CVxComPtr<IVxVideoFrame> output
            = NewFrame(halfFloat, { std::uint32_t(picture.width), std::uint32_t(picture.height), 0, 0 });
        IVxVideoFrame* inputs[] = { input.get() };
        *result = effect->Render(inputs, 1, output.get(), settings, context.get(), 0);
        return Read(output.get());
    }
    // What "lut" makes of the picture with the table at the strength.
    SCpuImage Lut(const char* path, double strength, const SCpuImage& picture)
    {
        const CVxComPtr<IVxVideoEffect> lut = CreateEffect("lut");
        const CVxComPtr<IVxEffectSettings> settings = CreateSettings(lut.get());
        settings->SetStringParam(100, CVxString(path));
        settings->SetFloatParam(200, strength);
        VxResult result = VxResultFailure;
        const CVxComPtr<IVxVideoFrame> input = FrameOf(picture);
        const CVxComPtr<IVxVideoFrame> output = RenderNew(lut.get(), { input.get() }, settings.get(), &result);
        EXPECT_EQ(result, VxResultSuccess) << path;
        return Read(output.get());
    }

    CVxComPtr<IVxVideoEffect> effect;
    CVxComPtr<IVxEffectContext> context;
};

// The straight colour of a Rec. 709 limited-range YCbCr reference tone on 0 ... 255.
std::array<float, 3> ToneColour(float y, float cb, float cr)
{
    // Luma 16 to 235 maps to 0 ... 1 and chroma 16 to 240 to -0.5 ... 0.5. The tone (174.5122,
    // 117.9612, 144.4505) gives about (0.839, 0.698, 0.641). Nothing is clamped.
    const float yy = (y - 16) / 219.0f;
    const float pb = (cb - 128) / 224.0f;
    const float pr = (cr - 128) / 224.0f;
    return { yy + 1.5748f * pr, yy - 0.1873f * pb - 0.4681f * pr, yy + 1.8556f * pb };
}

} // namespace

TEST(VxSkinColorPresetsTest, TheNearestReferenceToneChoosesTheAction)
{
    const struct {
        int district;
        std::array<float, 3> skin;
        bool useTable;
        int index;
        double strength;
        int style;
    } cases[] = {
        { 0, ToneColour(174.5122f, 117.9612f, 144.4505f), true, 0, 0.35, 0 },
        { 0, ToneColour(75.8711f, 118.0118f, 153.1361f), false, 0, 1, 4 },
        { 2, ToneColour(166.4909f, 118.0685f, 144.2078f), false, 0, 1, 3 },
        { 2, ToneColour(96.9849f, 117.9662f, 146.3186f), false, 0, 1, 5 },
        // The fourth tone repeats the third: the third's action wins, the bronze table never.
        { 3, ToneColour(120.5965f, 107.2092f, 157.7237f), false, 0, 0.7, 4 },
        // Far from every tone the nearest real one still chooses, never an empty slot.
        { 5, { 0, 0, 1 }, false, 0, 0.5, 4 },
        { 6, { 1, 1, 1 }, true, 0, 0.35, 0 },
        // An unknown district is the first.
        { 9, ToneColour(174.5122f, 117.9612f, 144.4505f), true, 0, 0.35, 0 },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << "district " << c.district);
        // An action names either a table or a style. In these rows the style is 0 when a table is
        // used, and the table index is 0 when a style is.
        const SVxSkinAction action = VxNearestSkinAction(c.district, c.skin);
        EXPECT_EQ(action.useTable, c.useTable);
        EXPECT_EQ(action.tableIndex, c.index);
        EXPECT_DOUBLE_EQ(action.strength, c.strength);
        EXPECT_EQ(action.style, c.style);
    }
    EXPECT_STREQ(VxSkinTablePath(1), ":/skincolor/fair.zvlut");
    // An index without a table has to give null instead of a path.
    EXPECT_EQ(VxSkinTablePath(3), nullptr);
}

TEST(VxSkinSquaresTest, PlacesTwoCheekSquaresAndWeighsTheirMeans)
{
    std::array<SVxSkinSquare, 2> squares;
    // Exactly 106 points are accepted, so both neighbouring counts are tried along with an empty
    // list.
    for (const std::size_t count : { 0u, 105u, 107u })
        EXPECT_FALSE(VxSkinSquares(Landmarks(count)->points(), &squares)) << count;
    // Fatal on failure, because the squares are not initialised and would otherwise be read below.
    ASSERT_TRUE(VxSkinSquares(Landmarks()->points(), &squares));
    EXPECT_EQ(squares[0].centerX, 18.0f);
    EXPECT_EQ(squares[0].centerY, 20.0f);
    EXPECT_EQ(squares[0].side, 13.0f);
    EXPECT_EQ(squares[1].centerX, 46.0f);
    // The weight is the area of the square, 13 * 13.
    EXPECT_EQ(squares[1].weight, 169.0f);

    std::array<float, 3> colour {};
    // Square 2 twice the weight of square 1.
    squares[0].weight = 1;
    squares[1].weight = 2;
    // The fourth number of each mean is the divisor: a channel is its weighted sum over the
    // weighted sum of the fourths. Here that is 1 * 200 + 2 * 100 = 400, so red is 500 / 400 =
    // 1.25 and is not clamped.
    ASSERT_TRUE(VxMeanSkinColour({ { { 100, 50, 0, 200 }, { 200, 50, 0, 100 } } }, squares, &colour));
    EXPECT_FLOAT_EQ(colour[0], (200 * 2 + 100) / 400.0f);
    EXPECT_FLOAT_EQ(colour[1], 150 / 400.0f);
    // No pixel in the band, or squares of no area: no colour rather than a NaN.
    EXPECT_FALSE(VxMeanSkinColour({ { { 0, 0, 0, 0 }, { 0, 0, 0, 0 } } }, squares, &colour));
    squares[0].weight = squares[1].weight = 0;
    EXPECT_FALSE(VxMeanSkinColour({ { { 100, 50, 0, 200 }, { 200, 50, 0, 100 } } }, squares, &colour));
    // Ordered comparisons with NaN are false, so a check written as "total <= 0" would let this
    // weight through.
    squares[0].weight = std::nanf("");
    EXPECT_FALSE(VxMeanSkinColour({ { { 100, 50, 0, 200 }, { 200, 50, 0, 100 } } }, squares, &colour));
}

TEST_F(CVxSkinColorAdjustTest, MeasuresTheCheeksOnceAndDrawsEveryStyleAsTheCpuDoes)
{
    const SCpuImage face = Face();
    for (const int style : { 1, 2, 3, 4, 5, 9 }) {
        for (const ETestRows rows : { ETestRows::Uploaded, ETestRows::Rendered }) {
            SCOPED_TRACE(::testing::Message() << "style " << style << " rows " << int(rows));
            // A zero colour stands for "not measured yet". Without this reset the later rounds
            // would reuse the colour measured in the first.
            State().skinColour = {};
            const CVxComPtr<IVxEffectSettings> settings = Manual(style, 0.8, Landmarks().get());
            VxResult result = VxResultFailure;
            const SCpuImage out = RenderWith(settings.get(), face, &result, rows);
            EXPECT_EQ(result, VxResultSuccess);
            EXPECT_TRUE(State().faceSeen);
            for (int c = 0; c < 3; ++c)
                EXPECT_NEAR(State().skinColour[std::size_t(c)], kSkin[std::size_t(c)], 1.5f / 255);
            // The reference takes the measured colour and not kSkin, so a small measuring error is
            // not counted against the adjustment pass.
            EXPECT_TRUE(ImagesNear(out, AdjustReference(face, State().skinColour, style, 0.8f, true), 2.0f / 255));
        }
    }
    // Half-float frames draw the same.
    const CVxComPtr<IVxEffectSettings> settings = Manual(4, 1, Landmarks().get());
    VxResult result = VxResultFailure;
    const SCpuImage half = RenderWith(settings.get(), face, &result, ETestRows::Uploaded, true);
    EXPECT_TRUE(ImagesNear(half, AdjustReference(face, State().skinColour, 4, 1, true), 2.0f / 255));
}

TEST_F(CVxSkinColorAdjustTest, KeepsTheMeasuredColourUntilAskedToMeasureAgain)
{
    const CVxComPtr<IVxEffectSettings> settings = Manual(3, 1, Landmarks().get());
    VxResult result = VxResultFailure;
    RenderWith(settings.get(), Face(), &result);
    const std::array<float, 3> first = State().skinColour;
    const RgbaF paler { 230 / 255.0f, 190 / 255.0f, 170 / 255.0f, 1 };
    RenderWith(settings.get(), Face(paler), &result);
    // Exact equality: the second render must not measure at all. A new measurement would have put
    // red near 230 / 255 instead of 200 / 255.
    EXPECT_EQ(State().skinColour, first);
    settings->SetBooleanParam(400, 1);
    RenderWith(settings.get(), Face(paler), &result);
    EXPECT_EQ(result, VxResultSuccess);
    EXPECT_NEAR(State().skinColour[0], paler[0], 1.5f / 255);
    // The request stays set after it has been served.
    EXPECT_TRUE(State().measureAgain);
}

TEST_F(CVxSkinColorAdjustTest, FramesWithoutAUsableFaceAreMeasuredAsGreyAndReachEveryColour)
{
    const SCpuImage face = Face();
    // Landmarks are valid in this case, but a uniform grey of 0.1 leaves no pixel in the luma
    // band, so the mean has no divisor.
    const SCpuImage dark = SCpuImage::Generate(kSkinColorWidth, kSkinColorHeight, [](int, int) { return RgbaF { 0.1f, 0.1f, 0.1f, 1 }; });
    const struct {
        const char* what;
        CVxRefPtr<CVxFaceLandmarks2D> landmarks;
        SCpuImage picture;
    } cases[] = {
        { "no landmarks", {}, face },
        { "105 points", Landmarks(105), face },
        { "107 points", Landmarks(107), face },
        { "no skin in the squares", Landmarks(), dark },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        State().skinColour = {};
        // Set to the opposite of what is expected, so that the render itself has to clear it.
        State().faceSeen = true;
        const CVxComPtr<IVxEffectSettings> settings = Manual(2, 1, c.landmarks.get());
        VxResult result = VxResultFailure;
        const SCpuImage out = RenderWith(settings.get(), c.picture, &result);
        EXPECT_EQ(result, VxResultSuccess);
        EXPECT_FALSE(State().faceSeen);
        EXPECT_EQ(State().skinColour, (std::array<float, 3> { 0.5f, 0.5f, 0.5f }));
        EXPECT_TRUE(ImagesNear(out, AdjustReference(c.picture, State().skinColour, 2, 1, false), 2.0f / 255));
    }
    // A frame one pixel wide has nothing to average.
    State().skinColour = {};
    // The pixels are skin and the landmarks are complete, yet the squares are centred on x = 18
    // and 46 while column 0 is the only one. The render must still succeed with the grey fallback.
    const SCpuImage column = SCpuImage::Generate(1, 40, [](int, int) { return kSkin; });
    const CVxComPtr<IVxEffectSettings> settings = Manual(2, 1, Landmarks().get());
    VxResult result = VxResultFailure;
    RenderWith(settings.get(), column, &result);
    EXPECT_EQ(result, VxResultSuccess);
    EXPECT_EQ(State().skinColour, (std::array<float, 3> { 0.5f, 0.5f, 0.5f }));
}

TEST_F(CVxSkinColorAdjustTest, HandsItsBuiltInTablesToLut)
{
    const SCpuImage face = Face();
    const struct {
        int selected;
        const char* table;
    } manual[] = { { 0, ":/skincolor/Moisturize.png" }, { 6, ":/skincolor/fair.zvlut" },
        { 7, ":/skincolor/bronze.png" }, { 8, ":/skincolor/Nature.png" } };
    for (const auto& c : manual) {
        SCOPED_TRACE(c.table);
        const CVxComPtr<IVxEffectSettings> settings = Manual(c.selected, 0.6, nullptr);
        VxResult result = VxResultFailure;
        const SCpuImage out = RenderWith(settings.get(), face, &result);
        EXPECT_EQ(result, VxResultSuccess);
        const SCpuImage expected = Lut(c.table, 0.6, face);
        // No tolerance, as both frames come from the same table at the same strength and should
        // match bit for bit.
        EXPECT_TRUE(ImagesNear(out, expected, 0));
        // Each table moves the skin; the skin tables leave the blue-grey background close to itself.
        EXPECT_GT(std::fabs(expected.at(12, 14)[0] - face.at(12, 14)[0])
                + std::fabs(expected.at(12, 14)[2] - face.at(12, 14)[2]),
            1.0f / 255);
        if (c.selected != 0)
            EXPECT_NEAR(expected.at(2, 2)[2], face.at(2, 2)[2], 4.0f / 255);
    }

    // Automatic mode in district 0: skin nearest its first tone takes the Nature table at 0.35.
    State().skinColour = ToneColour(174.5122f, 117.9612f, 144.4505f);
    // Relies on the defaults for automatic mode and district 0. The colour set above is not zero,
    // so no landmarks are needed, and the intensity of 0.2 gives way to the action's own 0.35.
    const CVxComPtr<IVxEffectSettings> settings = CreateSettings(effect.get());
    settings->SetFloatParam(300, 0.2);
    VxResult result = VxResultFailure;
    const SCpuImage out = RenderWith(settings.get(), face, &result);
    EXPECT_EQ(result, VxResultSuccess);
    EXPECT_TRUE(ImagesNear(out, Lut(":/skincolor/Nature.png", 0.35, face), 0));
}

TEST_F(CVxSkinColorAdjustTest, AutomaticModeTakesTheNearestStyleAndNoIntensityDrawsNothing)
{
    const SCpuImage face = Face();
    // District 2's first tone takes style 3 at full strength, whatever the intensity.
    State().skinColour = ToneColour(166.4909f, 118.0685f, 144.2078f);
    // Paired with the colour set above, this stands in for an earlier successful measurement, so
    // the render uses the style's own mask width and contrast.
    State().faceSeen = true;
    const CVxComPtr<IVxEffectSettings> settings = CreateSettings(effect.get());
    settings->SetMenuParam(500, 2);
    settings->SetFloatParam(300, 0.3);
    VxResult result = VxResultFailure;
    const SCpuImage out = RenderWith(settings.get(), face, &result);
    EXPECT_EQ(result, VxResultSuccess);
    EXPECT_TRUE(ImagesNear(out, AdjustReference(face, State().skinColour, 3, 1, true), 2.0f / 255));

    const CVxComPtr<IVxVideoFrame> input = FrameOf(face);
    IVxVideoFrame* inputs[] = { input.get() };
    std::uint32_t pass = 1;
    // Automatic mode ignores the size of the intensity but not a zero, which switches the effect
    // off.
    settings->SetFloatParam(300, 0.0);
    EXPECT_TRUE(effect->IsPassThrough(inputs, 1, settings.get(), context.get(), 0, &pass));
    // Rendered anyway: the caller learns that nothing was toned, and the frame shows.
    const SCpuImage none = RenderWith(settings.get(), face, &result);
    EXPECT_EQ(result, VxResultFailure);
    EXPECT_TRUE(ImagesNear(none, face, 0));
}
