// A "gaussianBlur" graph node rendered into a 1920 x 1080 frame through the graph effect manager,
// beside the built-in "gaussian blur" of the same radius rendered directly into the same frame,
// both timed until the GPU is done:
//   GraphNodeRender/GaussianBlur/Vx      the node's parameters read and its wrapped blur drawn;
//   GraphNodeRender/GaussianBlur/Direct  the blur alone.
// Run pinned to two cores with llvmpipe on two threads, for example
//   taskset -c 4,5 env LP_NUM_THREADS=2 build/bench/bench/tarnelo_bench --benchmark_filter=GraphNodeRender
#include "CBenchEffectRenderer.h"
#include "CVxBaseGPUVideoEffect.h"
#include "CVxGraphEffectInstanceContextSet.h"
#include "CVxGraphEffectManager.h"
#include "CVxOpenGLFunctionTable.h"
#include "IVxEffectDescriptor.h"
#include "IVxEffectSettings.h"
#include "QelBenchContext.h"
#include "SBenchRgbaPicture.h"
#include "VxBuiltinEffects.h"
#include "VxLoadGraphDescription.h"

#include <benchmark/benchmark.h>

namespace {

constexpr double kGraphNodeBlurRadius = 12;

const SBenchRgbaPicture& graphNodePicture()
{
    static const SBenchRgbaPicture picture
        = SBenchRgbaPicture::generate(1920, 1080, [](int x, int y, std::uint8_t rgba[4]) {
              rgba[0] = std::uint8_t(x * 255 / 1920);
              rgba[1] = std::uint8_t(y * 255 / 1080);
              rgba[2] = std::uint8_t(((x / 16) ^ (y / 16)) & 1 ? 255 : 0);
              rgba[3] = 255;
          });
    return picture;
}

// Holds the sub-effects of "graph renderer", whose own effect the node's calls never reach.
class CGraphNodeBenchRenderer final : public CVxBaseGPUVideoEffect {
protected:
    VxResult RenderEffect(IVxVideoFrame* const*, std::uint32_t, IVxVideoFrame*, IVxEffectSettings*, IVxEffectContext*,
        std::int32_t) override
    {
        return VxResultSuccess;
    }
};

void recordGraphNodeFigure(benchmark::State& state, const CBenchClock& clock, const std::string& figure)
{
    const double fps = double(state.iterations()) / clock.wallSeconds();
    state.counters["fps"] = fps;
    state.counters["busy"] = clock.busyCores();
    benchRecordFigure(figure, fps);
}

void BM_GraphNodeRender_Direct(benchmark::State& state)
{
    CBenchEffectRenderer blur("gaussian blur", { &graphNodePicture() },
        [](IVxEffectSettings& settings) { settings.SetFloatParam(100, kGraphNodeBlurRadius); });
    if (const std::optional<CBenchClock> clock = benchTimeRenders(state, blur))
        recordGraphNodeFigure(state, *clock, "graph-node-blur-direct");
}

void BM_GraphNodeRender_Vx(benchmark::State& state)
{
    // The direct row's frames and resource manager, so that both rows draw the same pixels.
    CBenchEffectRenderer frames("gaussian blur", { &graphNodePicture() }, [](IVxEffectSettings&) {});
    IVxEffectDescriptor* made = nullptr;
    if (!frames.error().empty() || CreateBuiltinVideoEffectDescriptor("graph renderer", &made) != VxResultSuccess) {
        state.SkipWithError(frames.error().empty() ? "no graph renderer descriptor" : frames.error().c_str());
        return;
    }
    const CVxComPtr<IVxEffectDescriptor> descriptor(made);
    auto* holder = new CGraphNodeBenchRenderer();
    holder->InitEffect(descriptor.get(), frames.manager(), 0);
    const CVxComPtr<IVxVideoEffect> renderer(holder->videoEffect());
    IVxVideoEffect* blur = nullptr;
    if (CreateBuiltinVideoEffect("gaussian blur", frames.manager(), 1, &blur) != VxResultSuccess) {
        state.SkipWithError("no gaussian blur");
        return;
    }
    renderer->SetSubEffect("gaussian blur", blur);
    blur->Release();

    const CVxRefPtr<CVxGraphRendererData> data(new CVxGraphRendererData);
    const std::string text = R"(<graph defaultOutputNodePin="blur"><nodeTable><sourceNode id="in" source=":1"/>
        <effectNode id="blur" effectName="gaussianBlur"><param name="radius" value=")"
        + std::to_string(kGraphNodeBlurRadius) + R"("/></effectNode></nodeTable></graph>)";
    const std::unique_ptr<CVxGraph> graph = LoadGraphDescriptionString(data.get(), CVxString(text.c_str()));
    const std::unique_ptr<CVxGraphEffectManager> effects
        = CVxGraphEffectManager::Create(renderer.get(), data->paramRegistry(), frames.manager());
    CVxGraphEffectInstanceContextSet contexts(
        false,
        [&descriptor](
            const CVxByteArray& name, IVxEffectDescriptor** out) { descriptor->GetSubEffectDescriptor(name, out); },
        CVxRefPtr<CVxExpressionVarCtx>(new CVxExpressionVarCtx));
    if (!graph) {
        state.SkipWithError("the graph did not load");
        return;
    }
    CVxGraphParamSet* node = graph->effectNodes()[0]->paramSet();
    IVxVideoFrame* const inputs[] = { frames.input(0) };
    const SVxDefaultGeometry geometry { 1920, 1080, { 1, 1 }, { 1, 1 } };
    SVxGraphNodeRenderInfo info;
    info.targetDescription = &geometry;
    CVxOpenGLFunctionTable* gl = QelBenchContext()->GL();
    const auto render = [&] {
        effects->RenderNodeToFrame(node, inputs, 1, frames.output(), &contexts, &info);
        gl->glFinish();
    };
    render();
    const CBenchClock clock;
    for (auto _ : state)
        render();
    recordGraphNodeFigure(state, clock, "graph-node-blur-vx");
    benchReportRatio(state, "direct/vx", "graph-node-blur-direct", "graph-node-blur-vx");
}

} // namespace

BENCHMARK(BM_GraphNodeRender_Direct)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_GraphNodeRender_Vx)->Unit(benchmark::kMillisecond)->UseRealTime();
