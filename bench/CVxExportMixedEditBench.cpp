// Exporting the edit users make of the files they bring (two H.264 clips through a fade, an MJPEG
// clip, a photograph in motion, a GIF, an MP3 and a caption) at 1080p30 through the streaming
// context's real components, beside melt rendering the same edit from an MLT XML document.
#include "CVxStreamingContext.h"
#include "VxBenchExport.h"
#include "VxBenchFigures.h"
#include "VxBenchMixedEdit.h"

#include <benchmark/benchmark.h>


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
