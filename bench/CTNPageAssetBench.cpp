// The media page importing 100 generated clips, offscreen, until every tile exists:
// - MediaPageImport/Tn: a fresh page, each clip added as an import adds it (probed on the workers,
//   tiles made in order on the GUI thread); later thumbnails are not waited for.
// - MediaPageImport/avformat: libavformat opening and probing the same 100 files one by one.
#include "CBenchClipFolder.h"
#include "CTNEngineManager.h"
#include "CTNPageAsset.h"
#include "VxBenchApplication.h"
#include "VxBenchAvformatProbe.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

namespace {

// The clips, and the bridge (with its streaming context) made before the page, as in the editor.
bool clipsAndBridgeReady()
{
    benchEnsureApplication();
    return CBenchClipFolder::instance().ready && CTNEngineManager::instance() != nullptr;
}

void MediaPageImportTn(benchmark::State& state)
{
    const CBenchClipFolder& clips = CBenchClipFolder::instance();
    if (!clipsAndBridgeReady()) {
        state.SkipWithError("the clips could not be made");
        return;
    }
    for (auto _ : state) {
        auto page = std::make_unique<CTNPageAsset>(0, nullptr);
        page->resize(600, 800);
        for (const std::string& file : clips.files)
            page->addAssetItem(QString::fromStdString(file), false);
        const bool done = benchPumpUntil([&page] { return !page->hasPendingProbes(); }, 60000);
        state.PauseTiming();
        const bool everyTile = done && page->records().size() == CBenchClipFolder::kClips;
        page.reset();
        state.ResumeTiming();
        if (!everyTile) {
            state.SkipWithError("not every clip got its tile");
            return;
        }
    }
}

void MediaPageImportAvformat(benchmark::State& state)
{
    const CBenchClipFolder& clips = CBenchClipFolder::instance();
    if (!clipsAndBridgeReady()) {
        state.SkipWithError("the clips could not be made");
        return;
    }
    for (auto _ : state) {
        if (!benchProbeWithAvformat(clips.files)) {
            state.SkipWithError("a file could not be opened");
            return;
        }
    }
}

} // namespace

BENCHMARK(MediaPageImportTn)->Name("MediaPageImport/Tn")->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(MediaPageImportAvformat)->Name("MediaPageImport/avformat")->Unit(benchmark::kMillisecond)->UseRealTime();
