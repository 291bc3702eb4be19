// A 1920 x 1080 frame of a five-node graph through "graph renderer" (the clip and a still of the
// resource folder as sources, a Gaussian blur of radius 4 and a half turn of the still, laid over
// the clip by the compositor), beside the same passes drawn in plain GL calls (the blur's own
// programs and weights across and down, a copy for the turn, which fills the frame as the turn
// does on this picture, the clip copied and the layer blended over it), both waited for:
//   GraphRenderer1080p/Vx   the graph loaded once, then each frame its pins evaluated; prints ms;
//   GraphRenderer1080p/GL   the five passes; prints ms, vx/gl and the pixels of one frame that
//                           differ between the two sides ("differing").
// Run pinned to two idle cores with llvmpipe on two threads, for example
//   taskset -c 0,1 env LP_NUM_THREADS=2 build/bench/bench/tarnelo_bench --benchmark_filter=GraphRenderer1080p
#include "BenchTexelCompare.h"
#include "CBenchEffectRenderer.h"
#include "CBenchFolder.h"
#include "CBenchRawPasses.h"
#include "IVxEffectSettings.h"
#include "IVxVideoFrame.h"
#include "SBenchRgbaPicture.h"
#include "VxBenchFigures.h"
#include "VxSeparableBlurKernels_p.h"

#include <QImage>

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>
#include <string>

namespace {

constexpr int kWidth = 1920;
constexpr int kHeight = 1080;
// Radius 4 takes the blur's second tier: seven weights a side, one texel apart.
constexpr const char* kBlurStage = "GaussianBlurSample2.frag.zvc";
constexpr int kBlurReach = 6;
constexpr float kBlurRadius = 4;

// Opaque, so that the still reads the same from its file as from the clip's texels (a file's
// colours are premultiplied on loading); the same after a half turn about the centre, so that the
// turn and the plain copy give the same frame.
const SBenchRgbaPicture& graphPicture()
{
    static const SBenchRgbaPicture picture
        = SBenchRgbaPicture::generate(kWidth, kHeight, [](int x, int y, std::uint8_t rgba[4]) {
              const int across = std::abs(2 * x + 1 - kWidth);
              const int down = std::abs(2 * y + 1 - kHeight);
              const bool light = ((across / 64) ^ (down / 64)) & 1;
              rgba[0] = std::uint8_t(across * 255 / kWidth);
              rgba[1] = std::uint8_t(down * 255 / kHeight);
              rgba[2] = light ? 255 : 0;
              rgba[3] = 255;
          });
    return picture;
}

const char* const kFiveNodeGraph = R"(<graph defaultOutputNodePin="mix"><nodeTable>
    <sourceNode id="clip" source=":1"/><sourceNode id="still" source="still.png"/>
    <effectNode id="blur" effectName="gaussianBlur" effectDuration="10000"><param name="radius" value="4"/></effectNode>
    <effectNode id="turn" effectName="transform" effectDuration="10000">
    <param name="rotationZ" value="180"/></effectNode>
    <effectNode id="mix" effectName="compositor" effectDuration="10000"/></nodeTable><connectionTable>
    <connection srcNodePin="still" dstNodePin="blur"/><connection srcNodePin="blur" dstNodePin="turn"/>
    <connection srcNodePin="clip" dstNodePin="mix:INPUT1"/><connection srcNodePin="turn" dstNodePin="mix:INPUT2"/>
    </connectionTable></graph>)";

// The renderer over the clip, the still saved beside, with the sub-effects the graph's nodes wrap.
class CGraphBench {
public:
    CGraphBench()
        : m_folder("tarnelo-graph")
    {
        const SBenchRgbaPicture& still = graphPicture();
        const QImage image(still.bytes.data(), still.width, still.height, still.width * 4, QImage::Format_RGBA8888);
        if (!image.save(QString::fromStdString(m_folder.path() + "/still.png"))) {
            m_error = "the still was not written";
            return;
        }
        const std::string folder = m_folder.path();
        m_renderer = std::make_unique<CBenchEffectRenderer>(
            "graph renderer", std::vector<const SBenchRgbaPicture*> { &still }, [&folder](IVxEffectSettings& settings) {
                settings.SetStringParam(200, CVxString(kFiveNodeGraph));
                settings.SetStringParam(300, CVxString(folder.c_str()));
                settings.SetTimes(0, 0, 10000000);
            });
        m_error = m_renderer->error();
        for (const char* name : { "gaussian blur", "gpu_transform2d", "gpu_compositor" }) {
            if (m_error.empty() && !m_renderer->addSubEffect(name))
                m_error = std::string("no sub-effect ") + name;
        }
    }

    const std::string& error() const { return m_error; }
    CBenchEffectRenderer& renderer() { return *m_renderer; }

private:
    CBenchFolder m_folder;
    std::unique_ptr<CBenchEffectRenderer> m_renderer;
    std::string m_error;
};

std::vector<SRawPass> rawGraphPasses()
{
    std::vector<float> weights(kBlurReach + 1);
    ComputeGaussianKernel(kBlurReach, kBlurRadius, weights.data());
    SRawPass across { kQuadVertexStage, kBlurStage, kWidth, kHeight, { { 1, kClip } },
        CStd140Block().array(weights).vec2(1.0f / kWidth, 0).bytes() };
    across.nearest = true;
    SRawPass down { kQuadVertexStage, kBlurStage, kWidth, kHeight, { { 1, 0 } },
        CStd140Block().array(weights).vec2(0, 1.0f / kHeight).bytes() };
    down.nearest = true;
    const SRawPass turn { kQuadVertexStage, "CopyTexture2DCommon.frag.zvc", kWidth, kHeight, { { 0, 1 } }, {} };
    const SRawPass background { kQuadVertexStage, "CopyTexture2DCommon.frag.zvc", kWidth, kHeight, { { 0, kClip } },
        {} };
    SRawPass layer { kQuadVertexStage, "CopyTexture2DCommon.frag.zvc", kWidth, kHeight, { { 0, 2 } }, {} };
    layer.into = 3;
    layer.blend = ERawBlend::Over;
    return { across, down, turn, background, layer };
}

void graphOurs(benchmark::State& state)
{
    CGraphBench bench;
    if (!bench.error().empty()) {
        state.SkipWithError(bench.error().c_str());
        return;
    }
    if (const std::optional<CBenchClock> clock = benchTimeRenders(state, bench.renderer()))
        benchFinishFrameRow(state, *clock, "GraphRenderer1080p/Vx");
}

void graphRaw(benchmark::State& state)
{
    // One frame of the effect, which the plain calls are held to.
    CGraphBench bench;
    if (!bench.error().empty() || !bench.renderer().render()) {
        state.SkipWithError("no frame of the effect to draw beside");
        return;
    }
    CRawPasses raw(graphPicture(), rawGraphPasses());
    if (!raw.ready()) {
        state.SkipWithError("no plain GL passes");
        return;
    }
    benchTimeMatchedRawDraws(state, raw, bench.renderer().output()->GetTexture(), kWidth, kHeight, "GraphRenderer1080p",
        [](const std::vector<std::uint8_t>&) {});
}

[[maybe_unused]] const bool kRegistered = [] {
    benchmark::RegisterBenchmark("GraphRenderer1080p/Vx", graphOurs)->Unit(benchmark::kMillisecond)->UseRealTime();
    benchmark::RegisterBenchmark("GraphRenderer1080p/GL", graphRaw)->Unit(benchmark::kMillisecond)->UseRealTime();
    return true;
}();

} // namespace
