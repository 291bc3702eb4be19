// The audio page importing 100 generated files, offscreen, until every tile exists:
// - AudioPageImport/Tn: a fresh page, each file added as an import adds it (probed on the workers,
//   tiles made in order on the GUI thread): 50 sound files (AAC in ".m4a") and 50 of the generated
//   clips, whose sound the page plays.
// - AudioPageImport/avformat: libavformat opening and probing the same 100 files one by one.
#include "CBenchClipFolder.h"
#include "CBenchFolder.h"
#include "CTNEngineManager.h"
#include "CTNPageAudio.h"
#include "VxBenchApplication.h"
#include "VxBenchAvformatProbe.h"
#include "VxTestMedia.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

namespace {

constexpr int kSoundFiles = 50;

// The files, made once; empty when one could not be made.
const std::vector<std::string>& audioPageFiles()
{
    static CBenchFolder sounds("sounds");
    static const std::vector<std::string> files = [] {
        std::vector<std::string> made;
        for (int index = 0; index < kSoundFiles; ++index) {
            made.push_back(sounds.path() + "/sound" + std::to_string(index) + ".m4a");
            if (!VxWriteTestAudio(made.back(), 44100, 2, 1000))
                return std::vector<std::string>();
        }
        const CBenchClipFolder& clips = CBenchClipFolder::instance();
        if (!clips.ready)
            return std::vector<std::string>();
        made.insert(made.end(), clips.files.begin(), clips.files.begin() + (CBenchClipFolder::kClips - kSoundFiles));
        return made;
    }();
    return files;
}

// The files, and the bridge (with its streaming context) made before the page, as in the editor.
bool filesAndBridgeReady()
{
    benchEnsureApplication();
    return !audioPageFiles().empty() && CTNEngineManager::instance() != nullptr;
}

void AudioPageImportTn(benchmark::State& state)
{
    if (!filesAndBridgeReady()) {
        state.SkipWithError("the files could not be made");
        return;
    }
    const std::vector<std::string>& files = audioPageFiles();
    for (auto _ : state) {
        auto page = std::make_unique<CTNPageAudio>(nullptr);
        page->resize(600, 800);
        for (const std::string& file : files)
            page->addAudioItem(QString::fromStdString(file), false);
        const bool done = benchPumpUntil([&page] { return !page->hasPendingProbes(); }, 60000);
        state.PauseTiming();
        const bool everyTile = done && page->records().size() == int(files.size());
        page.reset();
        state.ResumeTiming();
        if (!everyTile) {
            state.SkipWithError("not every file got its tile");
            return;
        }
    }
}

void AudioPageImportAvformat(benchmark::State& state)
{
    if (!filesAndBridgeReady()) {
        state.SkipWithError("the files could not be made");
        return;
    }
    for (auto _ : state) {
        if (!benchProbeWithAvformat(audioPageFiles())) {
            state.SkipWithError("a file could not be opened");
            return;
        }
    }
}

} // namespace

BENCHMARK(AudioPageImportTn)->Name("AudioPageImport/Tn")->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(AudioPageImportAvformat)->Name("AudioPageImport/avformat")->Unit(benchmark::kMillisecond)->UseRealTime();
