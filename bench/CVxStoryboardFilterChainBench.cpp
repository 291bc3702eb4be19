// A 1080p storyboard track whose filters wrap three built effects (fast blur, sharpen, scale wipe),
// rendered by the built-in "storyboard" effect, beside the same three effects with the same values
// rendered one after another through the effect framework, in one run. The storyboard adds the
// mapping of values, the chain's frames and the drawing of the track into the output; a row of the
// track without filters shows the drawing alone. Another storyboard row adds three filters at their
// identity, which the chain skips without a frame or a draw.
#include "CBenchEffectRenderer.h"
#include "IVxEffectSettings.h"
#include "VxBenchFigures.h"

#include <benchmark/benchmark.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr int kWidth = 1920;
constexpr int kHeight = 1080;

const char* const kWrappedFilters = "<effect name=\"fastBlur\"><param name=\"radius\" value=\"4\"/></effect>"
                                    "<effect name=\"sharpen\"><param name=\"radius\" value=\"2\"/>"
                                    "<param name=\"amount\" value=\"1.5\"/></effect>"
                                    "<effect name=\"scaleWipe\"><param name=\"stretch\" value=\"0.3\"/>"
                                    "<param name=\"direction\" value=\"20\"/></effect>";
// Each reports identity at these values.
const char* const kIdentityFilters
    = "<effect name=\"wrapping\"/><effect name=\"fastBlur\"><param name=\"radius\" value=\"0\"/></effect>"
      "<effect name=\"hueColorCorrection\"><param name=\"hueGain\" value=\"1\"/>"
      "<param name=\"saturationGain\" value=\"1\"/><param name=\"valueGain\" value=\"1\"/>"
      "<param name=\"softLeft\" value=\"1\"/><param name=\"softRight\" value=\"1\"/>"
      "<param name=\"hardLeft\" value=\"1\"/><param name=\"hardRight\" value=\"1\"/></effect>";

// The effects alone with what the filters hand them (the scene draws one unit a pixel).
const struct {
    const char* effect;
    std::function<void(IVxEffectSettings&)> configure;
} kAlone[] = {
    { "fast blur", [](IVxEffectSettings& s) { s.SetFloatParam(100, 4); } },
    { "sharpen",
        [](IVxEffectSettings& s) {
            s.SetFloatParam(100, 2);
            s.SetFloatParam(200, 1.5);
        } },
    { "scale wipe",
        [](IVxEffectSettings& s) {
            s.SetFloatParam(100, 0.3);
            s.SetFloatParam(400, 20);
            s.SetMenuParam(500, 1);
        } },
};

SBenchRgbaPicture inputPicture()
{
    return SBenchRgbaPicture::generate(kWidth, kHeight, [](int x, int y, std::uint8_t rgba[4]) {
        rgba[0] = std::uint8_t((x / 16 + y / 16) % 2 ? 230 : 40);
        rgba[1] = std::uint8_t(y % 256);
        rgba[2] = std::uint8_t(x % 256);
        rgba[3] = 255;
    });
}

void runStoryboard(benchmark::State& state, const std::string& filters, const char* figure)
{
    const SBenchRgbaPicture input = inputPicture();
    const std::string description = "<storyboard sceneWidth=\"1920\" sceneHeight=\"1080\"><track source=\":1\" "
                                    "width=\"1920\" height=\"1080\" clipDuration=\"100000\">"
        + filters + "</track></storyboard>";
    CBenchEffectRenderer renderer("storyboard", { &input }, [&](IVxEffectSettings& settings) {
        settings.SetStringParam(110, CVxString::fromUtf8(description.c_str()));
        settings.SetTimes(1000000, 0, 100000000);
    });
    for (const auto& alone : kAlone)
        renderer.addSubEffect(alone.effect);
    const std::optional<CBenchClock> clock = benchTimeRenders(state, renderer);
    if (!clock)
        return;
    const double milliseconds = clock->wallSeconds() * 1000 / double(state.iterations());
    state.counters["ms"] = milliseconds;
    benchRecordFigure(figure, milliseconds);
}

void BM_StoryboardFilterChain(benchmark::State& state)
{
    runStoryboard(state, kWrappedFilters, "StoryboardFilters/Vx");
}

// The same track without filters: what the storyboard costs besides its chain.
void BM_StoryboardFilterChainEmpty(benchmark::State& state)
{
    runStoryboard(state, "", "StoryboardFiltersEmpty/Vx");
}

void BM_StoryboardFilterChainWithIdentities(benchmark::State& state)
{
    runStoryboard(state, std::string(kIdentityFilters) + kWrappedFilters, "StoryboardFiltersIdentities/Vx");
}

void BM_StoryboardFilterEffectsAlone(benchmark::State& state)
{
    const SBenchRgbaPicture input = inputPicture();
    std::vector<std::unique_ptr<CBenchEffectRenderer>> renderers;
    for (const auto& alone : kAlone) {
        renderers.push_back(std::make_unique<CBenchEffectRenderer>(
            alone.effect, std::vector<const SBenchRgbaPicture*> { &input }, alone.configure));
        if (!renderers.back()->error().empty() || !renderers.back()->render()) {
            state.SkipWithError(renderers.back()->error().c_str());
            return;
        }
    }
    const CBenchClock clock;
    for (auto _ : state) {
        for (const auto& renderer : renderers) {
            if (!renderer->render()) {
                state.SkipWithError(renderer->error().c_str());
                return;
            }
        }
    }
    const double milliseconds = clock.wallSeconds() * 1000 / double(state.iterations());
    state.counters["ms"] = milliseconds;
    benchRecordFigure("StoryboardFilters/Effects", milliseconds);
    // Target: at most 1.1 for both storyboard rows.
    benchReportRatio(state, "ratio", "StoryboardFilters/Vx", "StoryboardFilters/Effects");
    benchReportRatio(state, "ratioWithIdentities", "StoryboardFiltersIdentities/Vx", "StoryboardFilters/Effects");
}

} // namespace

BENCHMARK(BM_StoryboardFilterChain)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_StoryboardFilterChainEmpty)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_StoryboardFilterChainWithIdentities)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_StoryboardFilterEffectsAlone)->Unit(benchmark::kMillisecond)->UseRealTime();
