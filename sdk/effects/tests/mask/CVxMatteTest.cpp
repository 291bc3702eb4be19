// "matte" on llvmpipe: its bilateral grid against the CPU reference (rows either way, 8-bit and
// half-float frames, a half-float guide outside 0..1), a constant value through the grid, and the
// effect as a whole: pass-through without intensity or without compute shaders, a uniform area kept,
// a highlight taken down, and a grid stage that cannot be built.
#include "CQelFeatureMask.h"
#include "CVxMatteBilateralGrid_p.h"
#include "GpuEffectTest.h"
#include "IVxVideoFrame.h"
#include "VxGpuPass_p.h"
#include "VxHideEffectStages.h"
#include "VxMatteReference.h"
#include "VxRenderVideoEffect.h"

#include <gtest/gtest.h>

namespace {

constexpr int kMatteWidth = 40;
constexpr int kMatteHeight = 30;

// Smooth with a step, so that both the blur and the range term show.
SCpuImage GridValue()
{
    return SCpuImage::Generate(kMatteWidth, kMatteHeight, [](int x, int y) {
        // Both sides slope gently and meet in a jump at column 22: in the top row from 103 to 200,
        // in the bottom row from 161 to 171. The guide jumps at the same column, so the range term
        // should keep the two sides apart while the slopes are blurred.
        const float v = x < 22 ? float(40 + 3 * x + 2 * y) / 255.0f : float(200 - y) / 255.0f;
        return RgbaF { v, v, v, 1.0f };
    });
}

SCpuImage GridGuide(float low, float high)
{
    return SCpuImage::Generate(kMatteWidth, kMatteHeight, [=](int x, int y) {
        // Runs from 0 in the top left corner to 1 in the bottom right, the divisor being 39 + 29 =
        // 68.
        const float t = float(x + y) / float(kMatteWidth + kMatteHeight - 2);
        // The left part stays in the lowest 30 percent of the range and the right part in the top
        // 40 percent, leaving a gap between them. With -0.6 and 1.4 the left part lies wholly
        // below 0, and the right part rises from about 0.86 to 1.4.
        const float g = x < 22 ? low + (high - low) * 0.3f * t : low + (high - low) * (0.6f + 0.4f * t);
        const float stored = std::round(g * 255.0f) / 255.0f;
        return RgbaF { stored, stored, stored, 1.0f };
    });
}

class CVxMatteTest : public GpuEffectTest {
protected:
    // The grid alone, with the matte's uniform block written as its render writes it.
    SCpuImage Grid(const SMatteGridSetup& setup, IVxVideoFrame* value, IVxVideoFrame* guide)
    {
        // A new grid for each call, so no size or contents carry over from another setup. The
        // order is to build the pipelines for the variant, prepare for the parameters, filter, and
        // release.
        CVxMatteBilateralGrid grid;
        // Variant 0 is for 8-bit frames and 1 for half float; the target below must be created in
        // the same format.
        const std::uint32_t variant = setup.eightBit ? 0 : 1;
        EXPECT_TRUE(grid.EnsurePipelines(variant));
        SVxMatteParams params;
        params.spatialSigma = setup.spatialSigma;
        params.rangeSigma = setup.rangeSigma;
        params.rows = setup.rows;
        params.columns = setup.columns;
        params.bins = setup.bins;
        EXPECT_TRUE(grid.Prepare(params));
        // Nine values of four bytes each make 36 bytes: one integer, four floats, the spatial
        // sigma and three integers. A value added to the writer below needs a larger buffer.
        CVxRefPtr<CQelBuffer> uniforms = VxCreateDynamicBuffer(QelBufferUniform, 36);
        VxWriteUniforms(uniforms.get(), [&](CQelStd140Writer& writer) {
            // The first five values are not set by the grid test and are written as 0, but they
            // must be there: the spatial sigma and the counts are found by their place in the
            // block.
            writer.WriteInt(0);
            for (int i = 0; i < 4; ++i)
                writer.WriteFloat(0);
            // The range sigma is not among the values written here; it reaches the grid through
            // params.
            writer.WriteFloat(setup.spatialSigma);
            writer.WriteInt(setup.rows);
            writer.WriteInt(setup.columns);
            writer.WriteInt(setup.bins);
        });
        const CVxRefPtr<CQelSampler> first = VxTakeClampSampler(0, QelFilterLinear);
        const CVxRefPtr<CQelSampler> second = VxTakeClampSampler(1, QelFilterLinear);
        const CVxComPtr<IVxVideoFrame> target = NewFrame(!setup.eightBit, { kMatteWidth, kMatteHeight, 0, 0 });
        // The uniforms and both samplers are owned by this method, so they live until the picture
        // has been read back.
        grid.Filter(manager.get(), variant, params, uniforms.get(), { first.get(), second.get() }, value, guide,
            target.get());
        const SCpuImage result = Read(target.get());
        grid.Release();
        return result;
    }

    CVxComPtr<IVxVideoFrame> Frame(const SCpuImage& picture, ETestRows rows, bool eightBit)
    {
        return eightBit ? FrameOf(picture, rows) : HalfFloatFrameOf(picture, rows);
    }
};

} // namespace

TEST_F(CVxMatteTest, TheGridFiltersAsTheCpuReference)
{
    struct SCase {
        const char* name;
        SMatteGridSetup setup;
        float guideLow;
        float guideHigh;
    };
    // The cases vary the grid size, the number of bins and both sigmas. The last case needs a
    // half-float frame, because an 8-bit one would clip the guide on storing and there would be
    // nothing left to hold.
    const SCase cases[] = {
        { "defaults", { 8, 8, 4, 0.1f, 0.5f, true }, 0.0f, 1.0f },
        { "two bins", { 8, 16, 2, 0.1f, 0.5f, true }, 0.0f, 1.0f },
        { "fine range", { 16, 24, 8, 0.3f, 0.1f, true }, 0.0f, 1.0f },
        { "half float", { 24, 16, 6, 0.2f, 0.3f, false }, 0.0f, 1.0f },
        // A guide stored as 2 lambda - 1 in a half-float frame leaves 0..1; it is held there.
        { "half-float guide out of range", { 16, 16, 4, 0.1f, 0.5f, false }, -0.6f, 1.4f },
    };
    const SCpuImage value = GridValue();
    for (const SCase& c : cases) {
        const SCpuImage guide = GridGuide(c.guideLow, c.guideHigh);
        // The reference knows nothing of row order, so one expected picture serves all four ways
        // of storing the value and the guide. Mixing them shows whether each input is read by its
        // own orientation.
        const SCpuImage expected = MatteGridReference(value, guide, c.setup);
        for (const ETestRows valueRows : { ETestRows::Uploaded, ETestRows::Rendered }) {
            for (const ETestRows guideRows : { ETestRows::Uploaded, ETestRows::Rendered }) {
                SCOPED_TRACE(::testing::Message() << c.name << " rows " << int(valueRows) << int(guideRows));
                const CVxComPtr<IVxVideoFrame> valueFrame = Frame(value, valueRows, c.setup.eightBit);
                const CVxComPtr<IVxVideoFrame> guideFrame = Frame(guide, guideRows, c.setup.eightBit);
                // Half float is checked more tightly, at 0.002 against about 0.006, since its
                // output is not rounded to 8-bit steps.
                EXPECT_TRUE(ImagesNear(Grid(c.setup, valueFrame.get(), guideFrame.get()), expected,
                    c.setup.eightBit ? 1.5f / 255 : 2e-3f));
            }
        }
    }
}

TEST_F(CVxMatteTest, AConstantValueComesBackConstantWhateverTheGuide)
{
    // A blur that divides by the sum of its weights gives back 0.6 whatever those weights are. A
    // darker or uneven result points to a weight lost at the borders or between bins, even where
    // the guide jumps.
    const SCpuImage value(kMatteWidth, kMatteHeight, RgbaF { 0.6f, 0.6f, 0.6f, 1.0f });
    const SMatteGridSetup setup { 8, 8, 4, 0.1f, 0.5f, false };
    const CVxComPtr<IVxVideoFrame> valueFrame = HalfFloatFrameOf(value);
    const CVxComPtr<IVxVideoFrame> guideFrame = FrameOf(GridGuide(0.0f, 1.0f), ETestRows::Rendered, true);
    EXPECT_TRUE(ImagesNear(Grid(setup, valueFrame.get(), guideFrame.get()),
        SCpuImage(kMatteWidth, kMatteHeight, RgbaF { 0.6f, 0.6f, 0.6f, 1.0f }), 1e-3f));
}

// Checks the CPU reference itself, since the grid tests are only as good as the filter they
// compare with. Nothing is drawn here.
TEST_F(CVxMatteTest, TheRecursiveGaussianSpreadsAnImpulseSymmetrically)
{
    std::vector<float> line(33, 0.0f);
    // The impulse sits in the middle of 33 entries, with 16 on each side, so the ends have little
    // effect on the eight distances compared.
    line[16] = 1.0f;
    const std::vector<float> spread = MatteRecursiveGaussian(line, 2.0f);
    for (int d = 1; d <= 8; ++d) {
        EXPECT_NEAR(spread[std::size_t(16 - d)], spread[std::size_t(16 + d)], 1e-5f) << d;
        // Each entry must be strictly smaller than its neighbour nearer the middle, which rules
        // out ripples or a flat top.
        EXPECT_LT(spread[std::size_t(16 + d)], spread[std::size_t(16 + d - 1)]) << d;
    }
    float sum = 0;
    for (const float v : spread)
        sum += v;
    // The spread must keep the total, so a filter with the wrong gain fails even if its shape is
    // right. The tolerance of 0.01 leaves room for tails cut off at the ends.
    EXPECT_NEAR(sum, 1.0f, 0.01f);
}

namespace {

// Skin-like colour with a near-white highlight in the middle.
SCpuImage ShinyPicture()
{
    return SCpuImage::Generate(kMatteWidth, kMatteHeight, [](int x, int y) {
        const float dx = float(x - 20);
        const float dy = float(y - 15);
        // Is 1 at (20, 15) and falls with the square of the distance: three pixels away it is
        // exp(-9 / 18), about 0.61. In the top left corner it is practically 0, which the shine
        // test relies on when it compares that corner with the input.
        const float shine = std::exp(-(dx * dx + dy * dy) / 18.0f);
        // Blends from the base colour towards 0.97 by the shine, then rounds to 8-bit steps. In
        // the middle all three channels become 247/255, a neutral near-white.
        const auto channel = [&](float base) { return std::round((base + (0.97f - base) * shine) * 255.0f) / 255.0f; };
        return RgbaF { channel(0.78f), channel(0.55f), channel(0.45f), 1.0f };
    });
}

} // namespace

TEST_F(CVxMatteTest, TakesTheShineOffAHighlightAndKeepsAUniformArea)
{
    const CVxComPtr<IVxVideoEffect> matte = CreateEffect("matte");
    const CVxComPtr<IVxEffectSettings> settings = CreateSettings(matte.get());
    settings->SetFloatParam(100, 1.0);
    settings->SetFloatParam(200, 6.0);

    // A picture without any highlight should come back as it was, which catches a matte that
    // darkens everything.
    const SCpuImage uniform(kMatteWidth, kMatteHeight, RgbaF { 0.6f, 0.4f, 0.2f, 1.0f });
    const CVxComPtr<IVxVideoFrame> flat = FrameOf(uniform);
    VxResult result = VxResultFailure;
    CVxComPtr<IVxVideoFrame> output = RenderNew(matte.get(), { flat.get() }, settings.get(), &result);
    ASSERT_EQ(result, VxResultSuccess);
    EXPECT_TRUE(ImagesNear(Read(output.get()), uniform, 1.5f / 255));

    const SCpuImage shiny = ShinyPicture();
    for (const ETestRows rows : { ETestRows::Uploaded, ETestRows::Rendered }) {
        const CVxComPtr<IVxVideoFrame> input = FrameOf(shiny, rows);
        output = RenderNew(matte.get(), { input.get() }, settings.get(), &result);
        ASSERT_EQ(result, VxResultSuccess);
        const SCpuImage matted = Read(output.get());
        const RgbaF& centre = matted.at(20, 15);
        // At the centre the three channels add up to about 2.91. The sum has to fall by more than
        // 0.1, clearly beyond rounding, while the exact amount is left open.
        const float before = shiny.at(20, 15)[0] + shiny.at(20, 15)[1] + shiny.at(20, 15)[2];
        EXPECT_LT(centre[0] + centre[1] + centre[2], before - 0.1f) << "the highlight is darker";
        // Compares only the 4 x 4 pixels in the top left corner, about 20 pixels away from the
        // highlight.
        EXPECT_TRUE(ImagesNear(
            SCpuImage::Generate(4, 4, [&](int x, int y) { return matted.at(x, y); }),
            SCpuImage::Generate(4, 4, [&](int x, int y) { return shiny.at(x, y); }), 2.0f / 255))
            << "far from it the picture stays";
    }
}

TEST_F(CVxMatteTest, WithoutIntensityOrComputeShadersTheInputGoesOn)
{
    // Creates a new effect on each call, so the last call makes its matte while compute shaders
    // are masked out. The index starts at 7 and must come back as 0.
    const auto passesThrough = [this](float intensity) {
        const CVxComPtr<IVxVideoEffect> matte = CreateEffect("matte");
        const CVxComPtr<IVxEffectSettings> settings = CreateSettings(matte.get());
        settings->SetFloatParam(100, intensity);
        const CVxComPtr<IVxVideoFrame> input = FrameOf(ShinyPicture());
        IVxVideoFrame* inputs[] = { input.get() };
        std::uint32_t index = 7;
        return matte->IsPassThrough(inputs, 1, settings.get(), nullptr, 0, &index) && index == 0;
    };
    EXPECT_TRUE(passesThrough(0.0f));
    // Even a small intensity has to render; this also shows that compute shaders are available
    // before they are masked, so the next check fails for no other reason.
    EXPECT_FALSE(passesThrough(0.01f));
    // The mask stays in force until the end of the test, so the render below runs without compute
    // shaders too. With full intensity, that is the sole reason left to pass through.
    const CQelFeatureMask noCompute({ QelFeatureComputeShaders });
    EXPECT_TRUE(passesThrough(1.0f));

    // Rendered as the video graph renders it, the input frame itself goes on.
    const CVxComPtr<IVxVideoEffect> matte = CreateEffect("matte");
    const CVxComPtr<IVxEffectSettings> settings = CreateSettings(matte.get());
    settings->SetFloatParam(100, 1.0);
    const CVxComPtr<IVxVideoFrame> input = FrameOf(ShinyPicture());
    IVxVideoFrame* inputs[] = { input.get() };
    const SVxDefaultGeometry fallback { kMatteWidth, kMatteHeight, { 1, 1 }, { 1, 1 } };
    IVxVideoFrame* made = nullptr;
    ASSERT_EQ(RenderVideoEffect(matte.get(), inputs, 1, settings.get(), nullptr, 0, &fallback, 0, &made),
        VxResultSuccess);
    const CVxComPtr<IVxVideoFrame> output(made);
    // Compares the frames themselves and not their pixels: a copy of the input would look the same
    // but would not be a pass-through.
    EXPECT_EQ(output.get(), input.get());
}

TEST_F(CVxMatteTest, AGridStageThatCannotBeBuiltFailsTheFrameAndShowsTheInput)
{
    const SCpuImage picture = ShinyPicture();
    const CVxComPtr<IVxVideoFrame> input = FrameOf(picture);
    // Starts as a success, the opposite of the expected end, so the failure must have been
    // reported by the render.
    VxResult result = VxResultSuccess;
    SCpuImage shown;
    {
        // Hides the stages for this block only. The grid and the matte are both created inside it,
        // so neither can find a stage that was built earlier by itself.
        const CVxHiddenEffectStages hidden;
        CVxMatteBilateralGrid grid;
        EXPECT_FALSE(grid.EnsurePipelines(0)) << "a missing compute stage is reported";
        const CVxComPtr<IVxVideoEffect> matte = CreateEffect("matte");
        const CVxComPtr<IVxEffectSettings> settings = CreateSettings(matte.get());
        // The intensity is above 0 and compute shaders are available, so the effect does not pass
        // through and really tries to build its grid.
        settings->SetFloatParam(100, 0.5);
        const CVxComPtr<IVxVideoFrame> output = RenderNew(matte.get(), { input.get() }, settings.get(), &result);
        shown = Read(output.get());
    }
    EXPECT_EQ(result, VxResultFailure);
    // A failed frame still shows the input, and exactly so: with a tolerance of 0 a black or
    // half-filled output does not pass.
    EXPECT_TRUE(ImagesNear(shown, picture, 0));
}
