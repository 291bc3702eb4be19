// The effects that once took several times the median effect's time, each rendering a 1280 x 720
// clip through the framework's render on llvmpipe, its inputs uploaded beforehand and the render
// timed until the GPU is done; beside a row's effect, where it has one, the same passes in plain GL
// calls (the effect's and its sub-effects' own programs, targets of the same sizes, uniforms of the
// same settings), so that the ratio shows what the framework adds to the shaders' work. The skin
// smoothers come at the settings their users give them: "beauty" at its defaults, "neat" as beauty
// runs it on a 720p frame (the highpass of radius 720 / 90), "basic neat" and "freckle" at their
// defaults.
//   SlowEffect/<row>/Vx   prints ms (wall milliseconds per frame);
//   SlowEffect/<row>/GL   prints ms, vx/gl, our time over the plain calls', and differing, the
//                         pixels where the plain frame parts from ours.
// Run pinned to two idle cores with llvmpipe on two threads, for example
//   taskset -c 4,5 env LP_NUM_THREADS=2 build/bench/bench/tarnelo_bench --benchmark_filter=SlowEffect
#include "BenchSkinPasses.h"
#include "BenchTexelCompare.h"
#include "CBenchEffectRenderer.h"
#include "CBenchRawPasses.h"
#include "IVxEffectSettings.h"
#include "IVxVideoFrame.h"
#include "QelBenchContext.h"
#include "SBenchRgbaPicture.h"
#include "VxAlphaGlowReach_p.h"
#include "VxBenchFigures.h"
#include "VxInflationKernel_p.h"
#include "VxMatteParams_p.h"
#include "VxSeparableBlurKernels_p.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <numeric>
#include <optional>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

namespace {

constexpr int kWidth = 1280;
constexpr int kHeight = 720;

// Soft gradients with fine detail and a few bright highlights, opaque, as a photograph has.
const SBenchRgbaPicture& photoPicture()
{
    static const SBenchRgbaPicture picture
        = SBenchRgbaPicture::generate(kWidth, kHeight, [](int x, int y, std::uint8_t rgba[4]) {
              const double u = (x - kWidth * 0.35) / (kWidth * 0.12);
              const double v = (y - kHeight * 0.4) / (kHeight * 0.15);
              const double shine = std::fmax(0.0, 1.0 - std::sqrt(u * u + v * v));
              const double detail = 12 * std::sin(x * 0.3) * std::cos(y * 0.27);
              rgba[0] = std::uint8_t(std::fmin(255.0, 170 + 40 * std::sin(y * 0.004) + detail + 85 * shine));
              rgba[1] = std::uint8_t(std::fmin(255.0, 110 + 30 * std::cos(x * 0.003) + detail + 145 * shine));
              rgba[2] = std::uint8_t(std::fmin(255.0, 90 + 60 * std::sin((x + y) * 0.002) + detail + 165 * shine));
              rgba[3] = 255;
          });
    return picture;
}

// A subject cut out of its background, premultiplied, for the effects that read alpha edges.
const SBenchRgbaPicture& cutOutPicture()
{
    static const SBenchRgbaPicture picture
        = SBenchRgbaPicture::generate(kWidth, kHeight, [](int x, int y, std::uint8_t rgba[4]) {
              const std::uint8_t* photo = &photoPicture().bytes[std::size_t(y * kWidth + x) * 4];
              const double u = (x - kWidth / 2.0) / (kHeight * 0.35);
              const double v = (y - kHeight * 0.6) / (kHeight * 0.5);
              const double alpha = std::fmin(std::fmax((1.0 - std::sqrt(u * u + v * v)) * 20.0, 0.0), 1.0);
              for (int c = 0; c < 3; ++c)
                  rgba[c] = std::uint8_t(std::lround(photo[c] * alpha));
              rgba[3] = std::uint8_t(std::lround(255 * alpha));
          });
    return picture;
}

// The clip moved 20 pixels since the last frame, as a keyframed position gives it.
void movedClip(IVxEffectSettings& settings)
{
    settings.SetFloatParam(1500, -20.0 / kWidth);
    settings.SetFloatParam(1600, -20.0 / kHeight);
}

// The two passes of "gaussian blur" of that radius: the kernel and the step of the effect's tier
// for it, linear filtering where the taps are spread.
std::vector<SRawPass> rawGaussianBlur(int source, int first, int width, int height, float radius)
{
    const int tier = VxSeparableBlurTier(radius);
    const int reach = VxSeparableBlurReach(tier);
    std::vector<float> weights(std::size_t(reach + 1));
    ComputeGaussianKernel(reach, std::min(radius, float(reach)), weights.data());
    const bool spread = radius > float(reach);
    const float step = spread ? radius / float(reach) : 1.0f;
    const std::string stage = "GaussianBlurSample" + std::to_string(tier + 1) + ".frag.zvc";
    std::vector<SRawPass> passes {
        { kQuadVertexStage, stage, width, height, { { 1, source } }, CStd140Block().array(weights).vec2(step / float(width), 0).bytes() },
        { kQuadVertexStage, stage, width, height, { { 1, first } }, CStd140Block().array(weights).vec2(0, step / float(height)).bytes() },
    };
    for (SRawPass& pass : passes)
        pass.nearest = !spread;
    return passes;
}

// The two passes of "inflation" spreading coverage by that radius, or shrinking it where inverse:
// the effect's kernel, sampled nearest where every tap falls on a whole pixel.
std::vector<SRawPass> rawInflation(int source, int first, int width, int height, float radius, bool inverse = false)
{
    const SVxInflationKernel kernel = VxInflationKernel(radius, 1);
    const std::string stage = "InflationSample" + std::to_string(kernel.taps) + ".frag.zvc";
    const float sum = std::accumulate(kernel.weights.begin(), kernel.weights.end(), 0.0f);
    const auto block = [&](float x, float y) {
        return CStd140Block().array(kernel.weights).scalar(sum).scalar(inverse ? 1 : 0).vec2(x, y).bytes();
    };
    std::vector<SRawPass> passes {
        { kQuadVertexStage, stage, width, height, { { 1, source } }, block(kernel.spacing / float(width), 0) },
        { kQuadVertexStage, stage, width, height, { { 1, first } }, block(0, kernel.spacing / float(height)) },
    };
    for (SRawPass& pass : passes)
        pass.nearest = VxInflationTapsOnWholePixels(kernel);
    return passes;
}

// A copy of a texture into a target of that size, with linear filtering.
SRawPass rawCopy(int source, int width, int height)
{
    return { kQuadVertexStage, "CopyTexture2DCommon.frag.zvc", width, height, { { 0, source } }, {} };
}

// A side of the clip grown by the reach at both ends, each end to a whole pixel, as a frame's display
// rectangle is.
int grownBy(int side, float reach)
{
    return side + 2 * int(std::ceil(reach));
}

// The clip in the middle of a frame grown around it, on whole pixels, as an effect that grows its
// output receives it.
SRawPass rawPlacedClip(int grownWidth, int grownHeight)
{
    SRawPass placed = rawCopy(kClip, grownWidth, grownHeight);
    placed.nearest = true;
    placed.placed = std::array { (grownWidth - kWidth) / 2, (grownHeight - kHeight) / 2, kWidth, kHeight };
    return placed;
}

// The zoom blur's direct pass over the source into a target of that size.
SRawPass rawZoomPass(int source, int width, int height, float length)
{
    const float texel = 1.0f / float(width);
    return { "DrawQuadWithUniformInputs.vert.zvc", "ZoomBlur.frag.zvc", width, height, { { 1, source } },
        CStd140Block().vec2(0.5f, 0.5f).vec2(texel, texel).scalar(length).whole(16).scalar(0).bytes() };
}

std::vector<SRawPass> joined(std::vector<SRawPass> passes, const std::vector<SRawPass>& more)
{
    passes.insert(passes.end(), more.begin(), more.end());
    return passes;
}

// The matte at strength 0.5 and its defaults (a grid of 8 x 8 cells and 4 bins, one iteration):
// the chromaticity estimates, both shrunk onto the cells, the grid's compute stages (loaded from
// the cells, weighed by the range table, blurred across and down, divided), its slice, the
// maximum, the shine and the fill. The storage buffers are those of rawMatteGrids.
enum EMatteGrid { CellValues, CellGuides, Weights, WeightedValues, ScratchWeights, ScratchValues, RangeTable };

std::vector<SRawPass> rawMatte()
{
    // The first member tells the grid stages whether the texture's rows run from the top, the
    // full-frame ones whether the second texture is stored the same way up as the first.
    const auto block = [](std::int32_t first) {
        return CStd140Block()
            .whole(first)
            .scalar(0.5f)
            .scalar(15)
            .scalar(15.0f / kWidth)
            .scalar(15.0f / kHeight)
            .scalar(0.1f)
            .whole(8)
            .whole(8)
            .whole(4)
            .bytes();
    };
    const auto dispatch = [&](const char* stage, std::array<GLuint, 3> groups,
                              std::vector<std::pair<std::int32_t, int>> storage) {
        SRawPass pass { "", stage, 1, 1, {}, block(0) };
        pass.groups = groups;
        pass.storage = std::move(storage);
        return pass;
    };
    SRawPass loadValues = dispatch("MatteLoad.comp.zvc", { 1, 1, 1 }, { { 2, CellValues } });
    loadValues.images = { { 1, 2 } };
    SRawPass loadGuides = dispatch("MatteLoad.comp.zvc", { 1, 1, 1 }, { { 2, CellGuides } });
    loadGuides.images = { { 1, 3 } };
    SRawPass slice { "MatteDrawIdentity.vert.zvc", "MatteInterpolate.frag.zvc", kWidth, kHeight, { { 1, 1 } }, block(0) };
    slice.storage = { { 2, WeightedValues } };
    return {
        { kQuadVertexStage, "MatteMaxChrom.frag.zvc", kWidth, kHeight, { { 0, kClip } }, {} },
        { kQuadVertexStage, "MatteApproxMaxDiffuseChrom.frag.zvc", kWidth, kHeight, { { 0, kClip } }, {} },
        rawCopy(0, 8, 8),
        rawCopy(1, 8, 8),
        loadValues,
        loadGuides,
        dispatch("MatteRangeValues.comp.zvc", { 4, 1, 1 },
            { { 1, RangeTable }, { 2, CellValues }, { 3, CellGuides }, { 4, Weights }, { 5, WeightedValues } }),
        dispatch("MatteGaussianRecursiveX.comp.zvc", { 4, 8, 1 }, { { 1, Weights }, { 2, ScratchWeights } }),
        dispatch("MatteGaussianRecursiveX.comp.zvc", { 4, 8, 1 }, { { 1, WeightedValues }, { 2, ScratchValues } }),
        dispatch("MatteGaussianRecursiveY.comp.zvc", { 4, 8, 1 }, { { 1, ScratchWeights }, { 2, Weights } }),
        dispatch("MatteGaussianRecursiveY.comp.zvc", { 4, 8, 1 }, { { 1, ScratchValues }, { 2, WeightedValues } }),
        dispatch("MatteDiv.comp.zvc", { 4, 1, 1 }, { { 0, WeightedValues }, { 1, Weights } }),
        slice,
        { kQuadVertexStage, "MatteMax.frag.zvc", kWidth, kHeight, { { 0, 0 }, { 1, 12 } }, {} },
        { kQuadVertexStage, "MatteShine.frag.zvc", kWidth, kHeight, { { 1, kClip }, { 2, 13 } }, block(1) },
        { "MatteDrawIdentity.vert.zvc", "MatteFill.frag.zvc", kWidth, kHeight, { { 1, kClip }, { 2, 14 } }, block(1) },
    };
}

// The matte's storage buffers, by EMatteGrid: the cells' values and guides, the grids of 8 x 8
// cells by 4 bins, and the range table of its default range sigma.
std::vector<std::vector<float>> rawMatteGrids()
{
    std::vector<std::vector<float>> buffers(RangeTable + 1, std::vector<float>(8 * 8 * 4));
    buffers[CellValues].resize(8 * 8);
    buffers[CellGuides].resize(8 * 8);
    const auto table = VxMatteRangeTable(0.5f);
    buffers[RangeTable].assign(table.begin(), table.end());
    return buffers;
}

// The alpha glow of intensity 0.5, widening 0.25 and radius 100 on the cut-out: the frame grown by
// the reach (3 pixels more down and up) and placed there; its alpha edges ten pixels across drawn
// on its shape, widened by 0.25 * 20 / 1080 of the picture's short side (found again from the grown
// frame, as the effect finds it), averaged down to a quarter in two halvings, blurred there by a
// quarter of the radius, and added on through the three-texture strip.
std::vector<SRawPass> rawAlphaGlow()
{
    const SVxAlphaGlowReach perPixel { 0.25f * 20.0f / 1080.0f, 100 };
    const float reach = perPixel.inflation * kHeight + perPixel.blur;
    const int grownWidth = grownBy(kWidth, reach);
    const int grownHeight = grownBy(kHeight, reach + kVxAlphaGlowExtraRows);
    const float widening
        = perPixel.inflation * VxShortSideBeforeAlphaGlowGrowth(perPixel, float(grownWidth), float(grownHeight), 1, 1);
    SRawPass frame = rawCopy(0, grownWidth, grownHeight);
    frame.nearest = true;
    SRawPass edges { kQuadVertexStage, "AlphaEdge.frag.zvc", grownWidth, grownHeight, { { 1, 0 } },
        CStd140Block()
            .vec3(1, 1, 1)
            .scalar(0.5f)
            .vec2(10.0f / float(grownWidth), 10.0f / float(grownHeight))
            .scalar(0)
            .scalar(0)
            .bytes() };
    edges.nearest = true;
    edges.into = 1;
    edges.blend = ERawBlend::ByTargetAlpha;
    std::vector<SRawPass> passes { rawPlacedClip(grownWidth, grownHeight), frame, edges };
    passes = joined(passes, rawInflation(1, 3, grownWidth, grownHeight, widening));
    passes.push_back(rawCopy(4, grownWidth / 2, grownHeight / 2));
    passes.push_back(rawCopy(5, grownWidth / 4, grownHeight / 4));
    passes = joined(passes, rawGaussianBlur(6, 7, grownWidth / 4, grownHeight / 4, 25));
    SRawPass composite { "BlendWithMask.vert.zvc", "AlphaGlow.frag.zvc", grownWidth, grownHeight,
        { { 1, 0 }, { 3, 8 } }, CStd140Block().vec3(1, 1, 1).scalar(0.5f).bytes() };
    composite.coordinates = 3;
    passes.push_back(composite);
    return passes;
}

// The outer glow at its defaults on the clip: the frame grown by the reach of 3.3 + 133.3 pixels on
// every side and placed there on whole pixels, its bright pixels' mask, spread by 3.3 pixels,
// blurred by 133.3 and added on.
std::vector<SRawPass> rawOuterGlow()
{
    const float spread = 0.5f * 10.0f / 1080 * kHeight;
    const float blur = 200.0f / 1080 * kHeight;
    const int grownWidth = grownBy(kWidth, spread + blur);
    const int grownHeight = grownBy(kHeight, spread + blur);
    std::vector<SRawPass> passes { rawPlacedClip(grownWidth, grownHeight) };
    SRawPass mask { "DrawQuadWithUniformInputs.vert.zvc", "MidTones.frag.zvc", grownWidth, grownHeight, { { 1, 0 } },
        CStd140Block().scalar(0.5f).scalar(1).scalar(0).scalar(0).bytes() };
    mask.nearest = true;
    passes.push_back(mask);
    passes = joined(passes, rawInflation(1, 2, grownWidth, grownHeight, spread));
    passes = joined(passes, rawGaussianBlur(3, 4, grownWidth, grownHeight, blur));
    SRawPass composite { kQuadVertexStage, "OuterGlowAdd.frag.zvc", grownWidth, grownHeight, { { 1, 0 }, { 2, 5 } },
        CStd140Block().vec3(1, 1, 1).whole(0).bytes() };
    composite.nearest = true;
    passes.push_back(composite);
    return passes;
}

// The car motion blur at its defaults: the 30 % copy and the history's, the still mask over eight
// history textures, the mask at half size and widened there, averaged down to a quarter and blurred
// there, the zoom blur of the clip, and the blend through the mask.
std::vector<SRawPass> rawCarMotionBlur()
{
    constexpr int kSmallWidth = 384;
    constexpr int kSmallHeight = 216;
    std::vector<SRawPass> passes { rawCopy(kClip, kSmallWidth, kSmallHeight), rawCopy(0, kSmallWidth, kSmallHeight) };
    SRawPass still { kQuadVertexStage, "CarMotionBlur.frag.zvc", kSmallWidth, kSmallHeight, {},
        CStd140Block().vec2(1, 1).bytes() };
    for (std::int32_t binding = 1; binding <= 8; ++binding)
        still.textures.push_back({ binding, 1 });
    still.nearest = true;
    passes.push_back(still);
    passes.push_back(rawCopy(2, kWidth / 2, kHeight / 2));
    passes = joined(passes, rawInflation(3, 4, kWidth / 2, kHeight / 2, 0.5f));
    passes.push_back(rawCopy(5, kWidth / 4, kHeight / 4));
    passes = joined(passes, rawGaussianBlur(6, 7, kWidth / 4, kHeight / 4, 25));
    passes.push_back(rawZoomPass(kClip, kWidth, kHeight, 40));
    SRawPass blend { "BlendWithMask.vert.zvc", "BlendWithMask.frag.zvc", kWidth, kHeight,
        { { 1, kClip }, { 2, 9 }, { 3, 8 } }, CStd140Block().scalar(0).bytes() };
    blend.coordinates = 3;
    passes.push_back(blend);
    return passes;
}

// The pixel motion blur of a clip moved (4, 7) pixels during the shutter: the copy into the
// padded frame, the blur along the motion and the placement, drawn as a copy.
std::vector<SRawPass> rawPixelMotionBlur()
{
    constexpr int kPaddedWidth = kWidth + 8;
    constexpr int kPaddedHeight = kHeight + 14;
    const float u = 4.0f / kPaddedWidth;
    const float v = 7.0f / kPaddedHeight;
    CStd140Block blur;
    blur.vec2(1.0f / kPaddedWidth, 1.0f / kPaddedHeight);
    for (int corner = 0; corner < 4; ++corner)
        blur.vec2(u, v);
    return {
        { kQuadVertexStage, "PixelMotionBlurCopy.frag.zvc", kPaddedWidth, kPaddedHeight, { { 1, kClip } },
            CStd140Block().scalar(u).scalar(1 - u).scalar(v).scalar(1 - v).scalar(1).bytes() },
        { kQuadVertexStage, "PixelMotionBlur.frag.zvc", kPaddedWidth, kPaddedHeight, { { 1, 0 } }, blur.bytes() },
        rawCopy(1, kPaddedWidth, kPaddedHeight),
    };
}

// The zoom blur's direct pass at its default length of 50: the clip placed on a frame grown by the
// length on every side, sixteen taps towards the centre.
std::vector<SRawPass> rawZoomBlur()
{
    return { rawPlacedClip(kWidth + 100, kHeight + 100), rawZoomPass(0, kWidth + 100, kHeight + 100, 50) };
}

// Neat with the settings beauty gives it on a 720p frame at strength 0.5.
void beautySmoothing(IVxEffectSettings& settings)
{
    settings.SetFloatParam(100, 0.5);
    settings.SetFloatParam(200, 0.15);
    settings.SetFloatParam(300, 0.1);
    settings.SetFloatParam(400, kHeight / 90.0);
    settings.SetMenuParam(500, 2);
    settings.SetBooleanParam(600, true);
}

std::vector<SRawPass> rawNeat()
{
    return BenchRawNeat(kWidth, kHeight, kHeight / 90.0f);
}

std::vector<SRawPass> rawBasicNeat()
{
    return BenchRawBasicNeat(kWidth, kHeight);
}

std::vector<SRawPass> rawBeauty()
{
    return BenchRawBeauty(kWidth, kHeight);
}

// The freckle removal at its defaults on its 960 x 540 working frame: the clip brought down, its
// Sobel edges closed (spread and shrunk by 2), the surface blur of radius 10 (fifteen taps each
// way), the spots' spread by 3.5 and the blend through them at full size. The spots are sorted out
// of the closed edges on the processor, which has no GL counterpart: here the closed edges stand
// in for them.
std::vector<SRawPass> rawFreckle()
{
    constexpr int kWorkWidth = 960;
    constexpr int kWorkHeight = 540;
    std::vector<SRawPass> passes { rawCopy(kClip, kWorkWidth, kWorkHeight) };
    SRawPass edges { kQuadVertexStage, "FreckleSobelEdge.frag.zvc", kWorkWidth, kWorkHeight, { { 1, 0 } },
        CStd140Block().vec2(1.0f / kWorkWidth, 1.0f / kWorkHeight).scalar(1.0f).scalar(0.05f).bytes() };
    edges.nearest = true;
    passes.push_back(edges);
    passes = joined(passes, rawInflation(1, 2, kWorkWidth, kWorkHeight, 2));
    passes = joined(passes, rawInflation(3, 4, kWorkWidth, kWorkHeight, 2, true));
    const float step = 10.0f / 7.0f;
    const std::vector<std::uint8_t> threshold = CStd140Block().scalar(1.0f / 0.5f).bytes();
    for (const auto& [from, x, y] : { std::tuple { 0, step / kWorkWidth, 0.0f }, { 6, 0.0f, step / kWorkHeight } }) {
        std::vector<std::uint8_t> block = CStd140Block().vec2(x, y).bytes();
        block.insert(block.end(), threshold.begin(), threshold.end());
        passes.push_back({ "HighpassSample15.vert.zvc", "Highpass1stPassSample15.frag.zvc", kWorkWidth, kWorkHeight,
            { { 1, from } }, block });
    }
    passes = joined(passes, rawInflation(5, 8, kWorkWidth, kWorkHeight, 3.5f));
    SRawPass blend { "BlendWithMask.vert.zvc", "BlendWithMask.frag.zvc", kWidth, kHeight,
        { { 1, kClip }, { 2, 7 }, { 3, 9 } }, CStd140Block().scalar(0).bytes() };
    blend.coordinates = 3;
    passes.push_back(blend);
    return passes;
}

struct SSlowEffectRow {
    const char* name;
    const char* effect;
    const SBenchRgbaPicture& (*picture)();
    std::function<void(IVxEffectSettings&)> configure;
    // The same passes in plain GL calls; null where the row has none.
    std::vector<SRawPass> (*raw)();
    // The effect's tables, which the plain passes read; null where they read none.
    std::vector<SBenchRgbaPicture> (*tables)() = nullptr;
    // The plain passes' storage buffers; null where they use none.
    std::vector<std::vector<float>> (*grids)() = nullptr;
};

const std::vector<SSlowEffectRow>& rows()
{
    static const std::vector<SSlowEffectRow> kRows = {
        { "Matte", "matte", photoPicture, [](IVxEffectSettings& s) { s.SetFloatParam(100, 0.5); }, rawMatte,
            nullptr, rawMatteGrids },
        { "OuterGlow", "outer glow", photoPicture, nullptr, rawOuterGlow },
        { "AlphaGlow", "alpha glow", cutOutPicture,
            [](IVxEffectSettings& s) {
                s.SetFloatParam(200, 0.5);
                s.SetFloatParam(300, 0.25);
            },
            rawAlphaGlow },
        { "CarMotionBlur", "car motion blur", photoPicture, nullptr, rawCarMotionBlur },
        { "PixelMotionBlur", "pixel motion blur", photoPicture, movedClip, rawPixelMotionBlur },
        { "ZoomBlur", "zoom blur", photoPicture, nullptr, rawZoomBlur },
        { "ZoomBlurMipmap", "zoom blur", photoPicture,
            [](IVxEffectSettings& s) {
                s.SetFloatParam(100, 200.0);
                s.SetBooleanParam(400, true);
            },
            nullptr },
        { "Beauty", "beauty", photoPicture, nullptr, rawBeauty, BenchRawBeautyTables },
        { "Neat", "neat", photoPicture, beautySmoothing, rawNeat },
        { "BasicNeat", "basic neat", photoPicture, nullptr, rawBasicNeat },
        { "Freckle", "freckle", photoPicture, nullptr, rawFreckle },
    };
    return kRows;
}

std::string figureName(const SSlowEffectRow& row, const char* side)
{
    return std::string("SlowEffect/") + row.name + "/" + side;
}

void runOurs(benchmark::State& state, const SSlowEffectRow& row)
{
    CBenchEffectRenderer renderer(row.effect, { &row.picture() }, row.configure);
    if (const std::optional<CBenchClock> clock = benchTimeRenders(state, renderer))
        benchFinishFrameRow(state, *clock, figureName(row, "Vx"));
}

void runRaw(benchmark::State& state, const SSlowEffectRow& row)
{
    // Our frame, for the comparison with the plain passes'.
    CBenchEffectRenderer renderer(row.effect, { &row.picture() }, row.configure);
    const std::vector<SBenchRgbaPicture> tables = row.tables ? row.tables() : std::vector<SBenchRgbaPicture> {};
    CRawPasses passes(benchRawClip(row.picture()), row.raw(), tables,
        row.grids ? row.grids() : std::vector<std::vector<float>> {});
    if (!renderer.error().empty() || !renderer.render() || !passes.ready() || (row.tables && tables.empty())) {
        state.SkipWithError("the frames could not be drawn to compare");
        return;
    }
    benchTimeMatchedRawDraws(state, passes, renderer.output()->GetTexture(), renderer.outputWidth(),
        renderer.outputHeight(), std::string("SlowEffect/") + row.name, [](const std::vector<std::uint8_t>&) {});
}

[[maybe_unused]] const bool kRegistered = [] {
    for (const SSlowEffectRow& row : rows()) {
        benchmark::RegisterBenchmark(figureName(row, "Vx").c_str(), runOurs, row)
            ->Unit(benchmark::kMillisecond)
            ->UseRealTime();
        if (row.raw) {
            benchmark::RegisterBenchmark(figureName(row, "GL").c_str(), runRaw, row)
                ->Unit(benchmark::kMillisecond)
                ->UseRealTime();
        }
    }
    return true;
}();

} // namespace
