// The media page importing 100 generated clips, offscreen, until every tile exists:
// - MediaPageImport/Tn: a fresh page, each clip added as an import adds it (probed on the workers,
//   tiles made in order on the GUI thread); later thumbnails are not waited for.
// - MediaPageImport/avformat: libavformat opening and probing the same 100 files one by one.
#include "CBenchFolder.h"
#include "CTNEngineManager.h"
#include "CTNPageAsset.h"
#include "VxBenchApplication.h"
#include "VxBenchAvformatProbe.h"
#include "VxTestMedia.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

namespace {

constexpr int kClips = 100;

class CClipFolder {
public:
    static CClipFolder& instance()
    {
        static CClipFolder clips;
        return clips;
    }

    CBenchFolder folder { "media-page" };
    std::vector<std::string> files;
    bool ready = false;

private:
    CClipFolder()
    {
        benchEnsureApplication();
        for (int index = 0; index < kClips; ++index) {
            STestVideoSpec media;
            media.width = 320;
            media.height = 180;
            media.frameCount = 25;
            media.withAudio = index % 2 == 0;
            files.push_back(folder.path() + "/clip" + std::to_string(index) + ".mp4");
            if (!VxWriteTestVideo(files.back(), media))
                return;
        }
        // The bridge (and its streaming context) exists before the page, as in the editor.
        ready = CTNEngineManager::instance() != nullptr;
    }
};

void MediaPageImportTn(benchmark::State& state)
{
    CClipFolder& clips = CClipFolder::instance();
    if (!clips.ready) {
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
        const bool everyTile = done && page->records().size() == kClips;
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
    CClipFolder& clips = CClipFolder::instance();
    if (!clips.ready) {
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
