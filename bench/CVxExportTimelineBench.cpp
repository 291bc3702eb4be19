// Compiling the reference edit (1920 x 1080 at 25 fps, 10 s: two clips with a one-second cross
// fade, stereo audio) to H.264 MP4 at one preset and bitrate, three ways: through the streaming
// context's real components, the ffmpeg command doing the same decode, xfade / acrossfade and encode
// (the practical limit), and MLT's melt rendering the same edit.
#include "CVxStreamingContext.h"
#include "VxBenchExport.h"
#include "VxBenchFigures.h"
#include "VxBenchReferenceEdit.h"

#include <benchmark/benchmark.h>

#include <functional>
#include <string>
#include <vector>

namespace {

void BM_ExportReferenceEdit_Tarnelo(benchmark::State& state)
{
    benchPrepareExport();
    const SReferenceMedia* found = referenceMedia();
    if (!found) {
        state.SkipWithError("the reference clips cannot be written");
        return;
    }
    const SReferenceMedia& media = *found;
    CVxStreamingContext* context = VxInitStreamingContext(nullptr, 0);
    const CVxRefPtr<CVxProjTimeline> timeline = context ? referenceTimeline(context, media) : nullptr;
    if (!timeline) {
        state.SkipWithError("the reference timeline cannot be made");
        CVxStreamingContext::destroyInstance();
        return;
    }
    SBenchCompile compile;
    compile.timeline = timeline.get();
    compile.end = 10 * kBenchSecond;
    compile.output = media.output;
    timeOurExport(state, *context, compile, "export/vx");
    context->removeTimeline(timeline.get());
    CVxStreamingContext::destroyInstance();
}

// Times a peer's command line that exports the reference edit to the media's output.
void timeReferencePeer(benchmark::State& state, const std::string& peer,
    const std::function<std::vector<std::string>(const SReferenceMedia&, const std::string&)>& commandFor)
{
    const SReferenceMedia* found = referenceMedia();
    if (!found) {
        state.SkipWithError("the reference clips cannot be written");
        return;
    }
    const std::vector<std::string> command = commandFor(*found, std::to_string(kBenchExportBitrate));
    timePeerExport(state, peer, command, found->output, "export/" + peer);
}

void BM_ExportReferenceEdit_FfmpegCommand(benchmark::State& state)
{
    timeReferencePeer(state, "ffmpeg", [](const SReferenceMedia& media, const std::string& bitrate) {
        std::vector<std::string> command { "ffmpeg", "-y", "-loglevel", "error" };
        const std::vector<std::string> edit = ffmpegReferenceEdit(media);
        command.insert(command.end(), edit.begin(), edit.end());
        command.insert(command.end(),
            { "-c:v", "libx264", "-preset", kBenchExportPreset, "-b:v", bitrate, "-maxrate", bitrate, "-bufsize",
                bitrate, "-c:a", "aac", media.output });
        return command;
    });
}

void BM_ExportReferenceEdit_Melt(benchmark::State& state)
{
    timeReferencePeer(state, "melt", [](const SReferenceMedia& media, const std::string&) {
        return benchMeltCommand("atsc_1080p_25", meltReferenceEdit(media), media.output);
    });
}

// Our time over each peer's, from the rows above in this run.
void BM_ExportReferenceEdit_Ratios(benchmark::State& state)
{
    for (auto _ : state) { }
    benchReportRatio(state, "vx/ffmpeg", "export/vx", "export/ffmpeg");
    benchReportRatio(state, "vx/melt", "export/vx", "export/melt");
}

} // namespace

BENCHMARK(BM_ExportReferenceEdit_Tarnelo)->Name("ExportReferenceEdit/Vx")->Unit(benchmark::kSecond)->UseRealTime();
BENCHMARK(BM_ExportReferenceEdit_FfmpegCommand)
    ->Name("ExportReferenceEdit/FfmpegCommand")
    ->Unit(benchmark::kSecond)
    ->UseRealTime();
BENCHMARK(BM_ExportReferenceEdit_Melt)->Name("ExportReferenceEdit/Melt")->Unit(benchmark::kSecond)->UseRealTime();
BENCHMARK(BM_ExportReferenceEdit_Ratios)->Name("ExportReferenceEdit/Ratios")->Iterations(1);
