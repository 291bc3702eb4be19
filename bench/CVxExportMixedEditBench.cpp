// Exporting the edit users make of the files they bring (two H.264 clips through a fade, an MJPEG
// clip, a photograph in motion, a GIF, an MP3 and a caption) at 1080p30 through the streaming
// context's real components, beside melt rendering the same edit from an MLT XML document. melt's
// edit differs where MLT has no like: its photograph stands still, fitted between bars, and its
// caption is qtext's. Run under xvfb-run: melt's Qt producers need an X display.
#include "CVxStreamingContext.h"
#include "VxBenchExport.h"
#include "VxBenchFigures.h"
#include "VxBenchMixedEdit.h"

#include <benchmark/benchmark.h>

#include <cstdlib>

namespace {

void BM_ExportMixedEdit_Tarnelo(benchmark::State& state)
{
    benchPrepareExport();
    const SMixedEditMedia* media = mixedEditMedia();
    if (!media) {
        state.SkipWithError("the edit's files cannot be written (the ffmpeg command failed)");
        return;
    }
    CVxStreamingContext* context = VxInitStreamingContext(nullptr, kMixedEditContextFlags);
    const CVxRefPtr<CVxProjTimeline> timeline = context ? mixedEditTimeline(context, *media) : nullptr;
    if (!timeline) {
        state.SkipWithError("the edit cannot be made");
        CVxStreamingContext::destroyInstance();
        return;
    }
    context->setCompileCustomHeight(kMixedEditHeight);
    SBenchCompile compile;
    compile.timeline = timeline.get();
    compile.end = kMixedEditDuration;
    compile.output = media->output;
    compile.flags = kMixedEditCompileFlags;
    compile.settings.emplace(CVxString::fromLatin1("fps-num"), CVxVariant(kMixedEditFrameRate));
    compile.settings.emplace(CVxString::fromLatin1("fps-den"), CVxVariant(1));
    timeOurExport(state, *context, compile, "mixed-export/vx");
    context->removeTimeline(timeline.get());
    CVxStreamingContext::destroyInstance();
}

void BM_ExportMixedEdit_Melt(benchmark::State& state)
{
    // Without one melt drops the caption and the photograph and still exits 0.
    const char* display = std::getenv("DISPLAY");
    if (!display || !*display) {
        state.SkipWithError("melt's Qt producers need an X display: run under xvfb-run");
        return;
    }
    const SMixedEditMedia* media = mixedEditMedia();
    if (!media) {
        state.SkipWithError("the edit's files cannot be written (the ffmpeg command failed)");
        return;
    }
    timePeerExport(state, "melt", benchMeltCommand("atsc_1080p_30", { media->mlt }, media->output), media->output,
        "mixed-export/melt");
}

void BM_ExportMixedEdit_Ratios(benchmark::State& state)
{
    for (auto _ : state) { }
    benchReportRatio(state, "vx/melt", "mixed-export/vx", "mixed-export/melt");
}

} // namespace

BENCHMARK(BM_ExportMixedEdit_Tarnelo)->Name("ExportMixedEdit/Vx")->Unit(benchmark::kSecond)->UseRealTime();
BENCHMARK(BM_ExportMixedEdit_Melt)->Name("ExportMixedEdit/Melt")->Unit(benchmark::kSecond)->UseRealTime();
BENCHMARK(BM_ExportMixedEdit_Ratios)->Name("ExportMixedEdit/Ratios")->Iterations(1);
