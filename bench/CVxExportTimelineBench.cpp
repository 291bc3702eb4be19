// Compiling the reference edit (1920 x 1080 at 25 fps, 10 s: two clips with a one-second cross
// fade, stereo audio) to H.264 MP4 at one preset and bitrate, three ways: through the streaming
// context's real components, the ffmpeg command doing the same decode, xfade / acrossfade and encode
// (the practical limit), and MLT's melt rendering the same edit.
#include "CVxMessageLogger.h"
#include "CVxStreamingContext.h"
#include "IVxStreamingContextCallback.h"
#include "VxBenchApplication.h"
#include "VxBenchCommand.h"
#include "VxBenchCores.h"
#include "VxBenchFigures.h"
#include "VxBenchReferenceEdit.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr const char kPreset[] = "faster";
constexpr std::int64_t kVideoBitrate = 8000000;
// Longest wait for one compile of ours.
constexpr int kCompileDeadlineMs = 10 * 60 * 1000;

bool producedOutput(const std::string& path)
{
    std::error_code error;
    return std::filesystem::file_size(path, error) > 0 && !error;
}

void removeOutput(const std::string& path)
{
    std::error_code error;
    std::filesystem::remove(path, error);
}

// When the compile first told its progress: its start, programs built or loaded, the first frame
// through. Run in a fresh process with an empty cache folder to time a cold start.
class CExportNotices final : public CVxDummyStreamingContextCallback {
public:
    explicit CExportNotices(const CBenchClock*& clock)
        : m_clock(clock)
    {
    }
    void onCompileFloatProgress(CVxProjTimeline*, float) override
    {
        if (m_clock && startSeconds < 0.0)
            startSeconds = m_clock->wallSeconds();
    }

    double startSeconds = -1.0;

private:
    const CBenchClock*& m_clock;
};

void BM_ExportReferenceEdit_Tarnelo(benchmark::State& state)
{
    benchApplication();
    VxSetLogLevel(1);
    setenv("VX_AUDIO_OUTPUT", "null", 1);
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
    CVxSettingsMap settings;
    settings.emplace(CVxString::fromLatin1("software-encoder-preset"), CVxVariant(CVxString::fromLatin1(kPreset)));
    settings.emplace(CVxString::fromLatin1("software-encoder-mode"), CVxVariant(CVxString::fromLatin1("abr")));
    settings.emplace(CVxString::fromLatin1("video-bitrate"), CVxVariant(static_cast<long long>(kVideoBitrate)));
    const CVxString output = CVxString::fromUtf8(media.output.c_str());
    const CBenchClock* timing = nullptr;
    CExportNotices notices(timing);
    context->setStreamingContextCallback(&notices);
    double seconds = 0.0;
    for (auto _ : state) {
        removeOutput(media.output);
        const CBenchClock clock;
        timing = &clock;
        notices.startSeconds = -1.0;
        const auto inState = [&](std::int32_t state) {
            return benchPumpUntil([&] { return context->getStreamingEngineState() == state; }, kCompileDeadlineMs);
        };
        if (!context->compileTimeline(timeline.get(), 0, 10 * kBenchSecond, output, 256, 1, 1.0f, settings, 0)
            || !inState(5) || !inState(0)) {
            state.SkipWithError("the compile did not run");
            break;
        }
        seconds += clock.wallSeconds();
        state.counters["cores"] = clock.busyCores();
        timing = nullptr;
        // The first iteration's start is the process's first.
        if (!state.counters.count("start"))
            state.counters["start"] = notices.startSeconds;
    }
    if (!producedOutput(media.output))
        state.SkipWithError("the compile wrote nothing");
    else
        benchRecordFigure("export/vx", seconds / double(state.iterations()));
    context->setStreamingContextCallback(nullptr);
    context->removeTimeline(timeline.get());
    CVxStreamingContext::destroyInstance();
}

// Times a peer's command line that exports the reference edit to the media's output.
void timePeerExport(benchmark::State& state, const std::string& peer,
    const std::function<std::vector<std::string>(const SReferenceMedia&, const std::string&)>& commandFor)
{
    const SReferenceMedia* found = referenceMedia();
    if (!found) {
        state.SkipWithError("the reference clips cannot be written");
        return;
    }
    const SReferenceMedia& media = *found;
    const std::vector<std::string> command = commandFor(media, std::to_string(kVideoBitrate));
    const std::string failure = peer + " failed (scripts/install-deps installs it)";
    double seconds = 0.0;
    for (auto _ : state) {
        removeOutput(media.output);
        const CBenchClock clock;
        if (!runBenchCommand(command) || !producedOutput(media.output)) {
            state.SkipWithError(failure.c_str());
            return;
        }
        seconds += clock.wallSeconds();
        state.counters["cores"] = clock.busyCores();
    }
    benchRecordFigure("export/" + peer, seconds / double(state.iterations()));
}

void BM_ExportReferenceEdit_FfmpegCommand(benchmark::State& state)
{
    timePeerExport(state, "ffmpeg", [](const SReferenceMedia& media, const std::string& bitrate) {
        std::vector<std::string> command { "ffmpeg", "-y", "-loglevel", "error" };
        const std::vector<std::string> edit = ffmpegReferenceEdit(media);
        command.insert(command.end(), edit.begin(), edit.end());
        command.insert(command.end(),
            { "-c:v", "libx264", "-preset", kPreset, "-b:v", bitrate, "-maxrate", bitrate, "-bufsize", bitrate, "-c:a",
                "aac", media.output });
        return command;
    });
}

void BM_ExportReferenceEdit_Melt(benchmark::State& state)
{
    timePeerExport(state, "melt", [](const SReferenceMedia& media, const std::string& bitrate) {
        std::vector<std::string> command { "melt", "-silent", "-profile", "atsc_1080p_25" };
        const std::vector<std::string> edit = meltReferenceEdit(media);
        command.insert(command.end(), edit.begin(), edit.end());
        command.insert(command.end(),
            { "-consumer", "avformat:" + media.output, "vcodec=libx264", std::string("preset=") + kPreset,
                "vb=" + bitrate, "maxrate=" + bitrate, "bufsize=" + bitrate, "acodec=aac", "threads=0",
                "real_time=-" + std::to_string(benchCoreCount()) });
        return command;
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
