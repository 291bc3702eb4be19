// Playing timelines as fast as they render, measured from outside through the streaming context's
// public calls: a 20 s 1080p25 H.264 clip with sound alone on a 1280 x 720 timeline (fitted to the
// canvas), and the reference edit, each unpaced (no output stage) into a live window that only
// counts the frames it is handed and into the SDK's own live window on an X display (run under
// xvfb-run -a), beside melt's null consumer and the ffmpeg command decoding, scaling or mixing the
// same media into a null output. A paced playback of the reference edit counts the frames that
// never reached the window and the delays the engine reported. A 20 s 3840 x 2160 30p H.264 clip
// on a 1920 x 1080 timeline plays unpaced beside the same peers and paced, its drops and cores
// counted: the goal is real time on two cores without a drop. Each repetition of our rows gives the
// process's peak resident memory over its playbacks (peak_MiB): repeated with
// --benchmark_repetitions, it shows what one process keeps of the contexts it made before.
#include "CBenchCountingLiveWindow.h"
#include "CBenchPeakRise.h"
#include "CVxLiveWindowWidget.h"
#include "CVxMessageLogger.h"
#include "CVxObject.h"
#include "CVxProjVideoTrack.h"
#include "CVxStreamingContext.h"
#include "IVxLiveWindowFactory.h"
#include "IVxStreamingContextCallback.h"
#include "VxBenchApplication.h"
#include "VxBenchCommand.h"
#include "VxBenchCores.h"
#include "VxBenchFigures.h"
#include "VxBenchReferenceEdit.h"
#include "VxBenchWrittenOnce.h"
#include "VxTestMedia.h"

#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr int kClipFrames = 500;
constexpr int kClipWidth = 1280;
constexpr int kClipHeight = 720;
// Longest wait for one unpaced playback of ours.
constexpr int kPlaybackDeadlineMs = 5 * 60 * 1000;
// A paced playback may run this long past its duration before it counts as stuck.
constexpr int kPacedGraceMs = 20 * 1000;
// How long the end notice may come after the last frame.
constexpr int kEndNoticeDeadlineMs = 5000;
constexpr std::int32_t kNoOutputStage = 0x1;
constexpr std::int32_t kNoAudio = 0x10000;

// The 4K clip: 20 s at 30 frames a second, with sound, on a 1080p timeline of its rate.
constexpr int kUhdClipFrames = 600;
constexpr int kUhdClipRate = 30;
constexpr int kUhdTimelineWidth = 1920;
constexpr int kUhdTimelineHeight = 1080;

struct SPlaybackClip {
    CBenchFolder folder { "tarnelo-bench-playback-" };
    std::string path = folder.path() + "/clip.mp4";
};

bool writePlaybackClip(const SPlaybackClip& clip)
{
    return writeBenchClip(clip.path, kClipFrames);
}

struct SPlaybackUhdClip {
    CBenchFolder folder { "tarnelo-bench-playback-uhd-" };
    std::string path = folder.path() + "/clip-uhd.mp4";
};

bool writePlaybackUhdClip(const SPlaybackUhdClip& clip)
{
    STestVideoSpec recipe;
    recipe.width = 3840;
    recipe.height = 2160;
    recipe.frameCount = kUhdClipFrames;
    recipe.frameRateNum = kUhdClipRate;
    recipe.gopSize = 60;
    recipe.withAudio = true;
    return VxWriteTestVideo(clip.path, recipe);
}

// Written once per run; null when it cannot be.
const SPlaybackClip* playbackClip()
{
    return benchWrittenOnce(writePlaybackClip);
}

const SPlaybackUhdClip* playbackUhdClip()
{
    return benchWrittenOnce(writePlaybackUhdClip);
}

// One clip alone on a timeline of the given size and rate; null when the clip is missing.
CVxRefPtr<CVxProjTimeline> singleClipTimeline(
    CVxStreamingContext* context, const std::string* path, int width, int height, int rate)
{
    if (!path)
        return nullptr;
    SVxProjVideoSettings video;
    video.width = width;
    video.height = height;
    CVxRefPtr<CVxProjTimeline> timeline = context->createTimeline(video, { rate, 1 }, {}, 0);
    CVxRefPtr<CVxProjVideoTrack> track;
    if (!timeline || timeline->appendVideoTrack(&track) < 0
        || track->appendClip(CVxString::fromUtf8(path->c_str())) < 0)
        return nullptr;
    return timeline;
}

CVxRefPtr<CVxProjTimeline> clipTimeline(CVxStreamingContext* context)
{
    const SPlaybackClip* clip = playbackClip();
    return singleClipTimeline(context, clip ? &clip->path : nullptr, kClipWidth, kClipHeight, 25);
}

CVxRefPtr<CVxProjTimeline> uhdClipTimeline(CVxStreamingContext* context)
{
    const SPlaybackUhdClip* clip = playbackUhdClip();
    return singleClipTimeline(
        context, clip ? &clip->path : nullptr, kUhdTimelineWidth, kUhdTimelineHeight, kUhdClipRate);
}

CVxRefPtr<CVxProjTimeline> editTimeline(CVxStreamingContext* context)
{
    const SReferenceMedia* media = referenceMedia();
    return media ? referenceTimeline(context, *media) : nullptr;
}

enum class EWindow { Counting, Sdk };

struct SPlayback {
    const char* figure;
    std::function<CVxRefPtr<CVxProjTimeline>(CVxStreamingContext*)> timeline;
    int frames;
    int rate;
    EWindow window;
    bool sound;
    bool paced;
};

// The widget the timeline plays into: the SDK's own, shown at the clip timeline's size, or an
// address the counting containers never look behind.
class CPlaybackWidget {
public:
    explicit CPlaybackWidget(EWindow window)
    {
        if (window != EWindow::Sdk)
            return;
        m_widget = std::make_unique<CVxLiveWindowWidget>();
        m_widget->resize(kClipWidth, kClipHeight);
        m_widget->show();
    }
    QWidget* get() { return m_widget ? static_cast<QWidget*>(m_widget.get()) : reinterpret_cast<QWidget*>(&m_standIn); }

private:
    std::unique_ptr<CVxLiveWindowWidget> m_widget;
    char m_standIn = 0;
};

void playTimeline(benchmark::State& state, const SPlayback& playback)
{
    benchApplication();
    VxSetLogLevel(1);
    setenv("VX_AUDIO_OUTPUT", "null", 1);
    if (playback.window == EWindow::Sdk && !benchHasWidgets()) {
        state.SkipWithError("the SDK's live window needs an X display (xvfb-run -a)");
        return;
    }
    const CBenchInstalledLiveWindows installed(playback.window == EWindow::Sdk);
    CVxStreamingContext* context = VxInitStreamingContext(nullptr, 0);
    CBenchPlaybackNotices notices;
    CPlaybackWidget widget(playback.window);
    const CVxRefPtr<CVxProjTimeline> timeline = context ? playback.timeline(context) : nullptr;
    if (!timeline || !context->connectTimelineWithLiveWindow(timeline.get(), widget.get())) {
        state.SkipWithError("the timeline cannot be made or connected");
        CVxStreamingContext::destroyInstance();
        return;
    }
    context->setStreamingContextCallback(&notices);
    // From here on: the media are written, and an earlier repetition's peak is not this one's.
    const CBenchPeakRise peak;
    const std::int32_t flags = (playback.paced ? 0 : kNoOutputStage) | (playback.sound ? 0 : kNoAudio);
    const int deadline = playback.paced ? playback.frames * 1000 / playback.rate + kPacedGraceMs : kPlaybackDeadlineMs;
    double seconds = 0.0;
    int frames = 0;
    for (auto _ : state) {
        installed.factory->resetFrames();
        notices.reset();
        const CBenchClock clock;
        // Unpaced playback is timed to its last frame; its end notice may follow a moment later.
        const bool done = context->playbackTimeline(timeline.get(), 0, -1, 0, 0, flags)
            && benchPumpUntil(
                [&] { return notices.ended || (!playback.paced && installed.factory->frames() >= playback.frames); },
                deadline);
        seconds += clock.wallSeconds();
        frames += installed.factory->frames();
        state.counters["cores"] = clock.busyCores();
        benchPumpUntil([&] { return notices.ended; }, kEndNoticeDeadlineMs);
        state.counters["ended"] = notices.ended ? 1 : 0;
        if (playback.paced) {
            state.counters["dropped"] = playback.frames - installed.factory->frames();
            state.counters["delays"] = notices.videoDelays;
        }
        context->stop(0);
        benchPumpUntil([&] { return context->getStreamingEngineState() == 0; }, kPlaybackDeadlineMs);
        if (!done) {
            state.SkipWithError("the playback did not end");
            break;
        }
    }
    state.counters["peak_MiB"] = peak.peakMebibytes();
    if (seconds > 0.0) {
        state.counters["fps"] = double(frames) / seconds;
        benchRecordFigure(playback.figure, double(frames) / seconds);
    }
    context->setStreamingContextCallback(nullptr);
    context->removeTimeline(timeline.get());
    CVxStreamingContext::destroyInstance();
}

// Times a peer's command line that plays the frames into a null output; an empty one means the
// media could not be written.
void timePeerPlayback(benchmark::State& state, const std::string& figure, const std::string& peer, int frames,
    const std::vector<std::string>& command)
{
    if (command.empty()) {
        state.SkipWithError("the media cannot be written");
        return;
    }
    const std::string failure = peer + " failed (scripts/install-deps installs it)";
    double seconds = 0.0;
    for (auto _ : state) {
        const CBenchClock clock;
        if (!runBenchCommand(command)) {
            state.SkipWithError(failure.c_str());
            return;
        }
        seconds += clock.wallSeconds();
        state.counters["cores"] = clock.busyCores();
    }
    state.counters["fps"] = double(frames) * double(state.iterations()) / seconds;
    benchRecordFigure(figure, double(frames) * double(state.iterations()) / seconds);
}

std::string meltRealTime()
{
    return "real_time=-" + std::to_string(benchCoreCount());
}

void BM_PlaybackClip_Counting(benchmark::State& state)
{
    playTimeline(state, { "clip/vx", clipTimeline, kClipFrames, 25, EWindow::Counting, true, false });
}

void BM_PlaybackClip_CountingWithoutSound(benchmark::State& state)
{
    playTimeline(state, { "clip/vx-silent", clipTimeline, kClipFrames, 25, EWindow::Counting, false, false });
}

void BM_PlaybackClip_LiveWindow(benchmark::State& state)
{
    playTimeline(state, { "clip/vx-window", clipTimeline, kClipFrames, 25, EWindow::Sdk, true, false });
}

// melt's null consumer and the ffmpeg command scaling into a null output, each playing one clip
// (null when it could not be written).
void timeMeltClip(benchmark::State& state, const char* figure, int frames, const char* profile, const std::string* path)
{
    timePeerPlayback(state, figure, "melt", frames,
        path ? std::vector<std::string> { "melt", "-silent", "-profile", profile, *path, "-consumer", "null",
            meltRealTime(), "terminate_on_pause=1" }
             : std::vector<std::string>());
}

void timeFfmpegClip(
    benchmark::State& state, const char* figure, int frames, const std::string* path, int width, int height)
{
    timePeerPlayback(state, figure, "ffmpeg", frames,
        path ? std::vector<std::string> { "ffmpeg", "-loglevel", "error", "-i", *path, "-vf",
            "scale=" + std::to_string(width) + ":" + std::to_string(height), "-f", "null", "-" }
             : std::vector<std::string>());
}

void BM_PlaybackClip_Melt(benchmark::State& state)
{
    const SPlaybackClip* clip = playbackClip();
    timeMeltClip(state, "clip/melt", kClipFrames, "atsc_720p_25", clip ? &clip->path : nullptr);
}

void BM_PlaybackClip_FfmpegCommand(benchmark::State& state)
{
    const SPlaybackClip* clip = playbackClip();
    timeFfmpegClip(state, "clip/ffmpeg", kClipFrames, clip ? &clip->path : nullptr, kClipWidth, kClipHeight);
}

void BM_PlaybackUhdClip_Counting(benchmark::State& state)
{
    playTimeline(state, { "uhd/vx", uhdClipTimeline, kUhdClipFrames, kUhdClipRate, EWindow::Counting, true, false });
}

void BM_PlaybackUhdClip_Melt(benchmark::State& state)
{
    const SPlaybackUhdClip* clip = playbackUhdClip();
    timeMeltClip(state, "uhd/melt", kUhdClipFrames, "atsc_1080p_30", clip ? &clip->path : nullptr);
}

void BM_PlaybackUhdClip_FfmpegCommand(benchmark::State& state)
{
    const SPlaybackUhdClip* clip = playbackUhdClip();
    timeFfmpegClip(
        state, "uhd/ffmpeg", kUhdClipFrames, clip ? &clip->path : nullptr, kUhdTimelineWidth, kUhdTimelineHeight);
}

void BM_PacedPlaybackUhdClip(benchmark::State& state)
{
    playTimeline(
        state, { "uhd/vx-paced", uhdClipTimeline, kUhdClipFrames, kUhdClipRate, EWindow::Counting, true, true });
}

void BM_PlaybackReferenceEdit_Counting(benchmark::State& state)
{
    playTimeline(state, { "edit/vx", editTimeline, kReferenceEditFrames, 25, EWindow::Counting, true, false });
}

void BM_PlaybackReferenceEdit_LiveWindow(benchmark::State& state)
{
    playTimeline(state, { "edit/vx-window", editTimeline, kReferenceEditFrames, 25, EWindow::Sdk, true, false });
}

// The peer's command around the reference edit; empty when the edit's media cannot be written.
std::vector<std::string> aroundReferenceEdit(std::vector<std::string> command,
    std::vector<std::string> (*edit)(const SReferenceMedia&), const std::vector<std::string>& tail)
{
    const SReferenceMedia* media = referenceMedia();
    if (!media)
        return {};
    const std::vector<std::string> middle = edit(*media);
    command.insert(command.end(), middle.begin(), middle.end());
    command.insert(command.end(), tail.begin(), tail.end());
    return command;
}

void BM_PlaybackReferenceEdit_Melt(benchmark::State& state)
{
    timePeerPlayback(state, "edit/melt", "melt", kReferenceEditFrames,
        aroundReferenceEdit({ "melt", "-silent", "-profile", "atsc_1080p_25" }, meltReferenceEdit,
            { "-consumer", "null", meltRealTime(), "terminate_on_pause=1" }));
}

void BM_PlaybackReferenceEdit_FfmpegCommand(benchmark::State& state)
{
    timePeerPlayback(state, "edit/ffmpeg", "ffmpeg", kReferenceEditFrames,
        aroundReferenceEdit({ "ffmpeg", "-loglevel", "error" }, ffmpegReferenceEdit, { "-f", "null", "-" }));
}

void BM_PacedPlaybackReferenceEdit(benchmark::State& state)
{
    playTimeline(state, { "edit/vx-paced", editTimeline, kReferenceEditFrames, 25, EWindow::Counting, true, true });
}

// Our frames per second over each peer's, from the rows above in this run: above 1 is faster.
void reportRatios(
    benchmark::State& state, const std::string& timeline, std::vector<const char*> ours = { "vx", "vx-window" })
{
    for (auto _ : state) { }
    for (const char* own : ours) {
        for (const char* peer : { "melt", "ffmpeg" })
            benchReportRatio(state, std::string(own) + "/" + peer, timeline + "/" + own, timeline + "/" + peer);
    }
}

void BM_PlaybackClip_Ratios(benchmark::State& state)
{
    reportRatios(state, "clip");
}

void BM_PlaybackUhdClip_Ratios(benchmark::State& state)
{
    reportRatios(state, "uhd", { "vx" });
}

void BM_PlaybackReferenceEdit_Ratios(benchmark::State& state)
{
    reportRatios(state, "edit");
}

} // namespace

BENCHMARK(BM_PlaybackClip_Counting)->Name("PlaybackClip/Vx")->Unit(benchmark::kSecond)->UseRealTime();
BENCHMARK(BM_PlaybackClip_CountingWithoutSound)
    ->Name("PlaybackClip/VxWithoutSound")
    ->Unit(benchmark::kSecond)
    ->UseRealTime();
BENCHMARK(BM_PlaybackClip_LiveWindow)->Name("PlaybackClip/VxLiveWindow")->Unit(benchmark::kSecond)->UseRealTime();
BENCHMARK(BM_PlaybackClip_Melt)->Name("PlaybackClip/Melt")->Unit(benchmark::kSecond)->UseRealTime();
BENCHMARK(BM_PlaybackClip_FfmpegCommand)->Name("PlaybackClip/FfmpegCommand")->Unit(benchmark::kSecond)->UseRealTime();
BENCHMARK(BM_PlaybackClip_Ratios)->Name("PlaybackClip/Ratios")->Iterations(1);
BENCHMARK(BM_PlaybackUhdClip_Counting)->Name("PlaybackClip/Uhd/Vx")->Unit(benchmark::kSecond)->UseRealTime();
BENCHMARK(BM_PlaybackUhdClip_Melt)->Name("PlaybackClip/Uhd/Melt")->Unit(benchmark::kSecond)->UseRealTime();
BENCHMARK(BM_PlaybackUhdClip_FfmpegCommand)
    ->Name("PlaybackClip/Uhd/FfmpegCommand")
    ->Unit(benchmark::kSecond)
    ->UseRealTime();
BENCHMARK(BM_PlaybackUhdClip_Ratios)->Name("PlaybackClip/Uhd/Ratios")->Iterations(1);
BENCHMARK(BM_PacedPlaybackUhdClip)
    ->Name("PlaybackClip/Uhd/VxPaced")
    ->Unit(benchmark::kSecond)
    ->UseRealTime()
    ->Iterations(1);
BENCHMARK(BM_PlaybackReferenceEdit_Counting)->Name("PlaybackReferenceEdit/Vx")->Unit(benchmark::kSecond)->UseRealTime();
BENCHMARK(BM_PlaybackReferenceEdit_LiveWindow)
    ->Name("PlaybackReferenceEdit/VxLiveWindow")
    ->Unit(benchmark::kSecond)
    ->UseRealTime();
BENCHMARK(BM_PlaybackReferenceEdit_Melt)->Name("PlaybackReferenceEdit/Melt")->Unit(benchmark::kSecond)->UseRealTime();
BENCHMARK(BM_PlaybackReferenceEdit_FfmpegCommand)
    ->Name("PlaybackReferenceEdit/FfmpegCommand")
    ->Unit(benchmark::kSecond)
    ->UseRealTime();
BENCHMARK(BM_PlaybackReferenceEdit_Ratios)->Name("PlaybackReferenceEdit/Ratios")->Iterations(1);
BENCHMARK(BM_PacedPlaybackReferenceEdit)
    ->Name("PlaybackReferenceEdit/VxPaced")
    ->Unit(benchmark::kSecond)
    ->UseRealTime()
    ->Iterations(1);
