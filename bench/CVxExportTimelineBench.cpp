// Compiling the reference edit (1920 x 1080 at 25 fps, 10 s: two clips with a one-second cross
// fade, stereo audio) to H.264 MP4 at one preset and bitrate, three ways: through the streaming
// context's real components, the ffmpeg command doing the same decode, xfade / acrossfade and encode
// (the practical limit), and MLT's melt rendering the same edit.
#include "CBenchFolder.h"
#include "CVxMessageLogger.h"
#include "CVxProjTimeline.h"
#include "CVxProjVideoTrack.h"
#include "CVxStreamingContext.h"
#include "VxBenchCommand.h"
#include "VxBenchCores.h"
#include "VxTestMedia.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QTimer>

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr std::int64_t kSecond = 1000000;
// 5.52 s each: the fade reaches half a second past the cut into both clips.
constexpr int kClipFrames = 138;
constexpr const char kPreset[] = "faster";
constexpr std::int64_t kVideoBitrate = 8000000;
// Longest wait for one compile of ours.
constexpr int kCompileDeadlineMs = 10 * 60 * 1000;

struct SReferenceMedia {
    CBenchFolder folder { "tarnelo-bench-export-" };
    std::string first = folder.path() + "/first.mp4";
    std::string second = folder.path() + "/second.mp4";
    std::string output = folder.path() + "/export.mp4";
};

bool writeReferenceMedia(const SReferenceMedia& media)
{
    STestVideoSpec recipe;
    recipe.width = 1920;
    recipe.height = 1080;
    recipe.frameCount = kClipFrames;
    recipe.gopSize = 50;
    recipe.withAudio = true;
    return VxWriteTestVideo(media.first, recipe) && VxWriteTestVideo(media.second, recipe);
}

// Written once per run; null when they cannot be.
const SReferenceMedia* referenceMedia()
{
    static const SReferenceMedia media;
    static const bool written = writeReferenceMedia(media);
    return written ? &media : nullptr;
}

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

QCoreApplication& application()
{
    static int argc = 1;
    static char name[] = "tarnelo_bench";
    static char* argv[] = { name, nullptr };
    static QCoreApplication* instance
        = QCoreApplication::instance() ? QCoreApplication::instance() : new QCoreApplication(argc, argv);
    return *instance;
}

// Runs the GUI thread's events until the condition holds; false when the deadline passed first.
// The thread sleeps between events, so that it takes no core from the compile it waits for.
template <typename Done> bool pumpUntil(Done done)
{
    const QDeadlineTimer deadline(kCompileDeadlineMs);
    // Wakes the loop now and then, so that the deadline is seen when nothing else comes.
    QTimer ticker;
    ticker.start(10);
    while (!done()) {
        if (deadline.hasExpired())
            return false;
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    }
    return true;
}

// The edit as the model holds it: the clips touch, so the default fade joins them over
// [4.5 s, 5.5 s); their sound crossfades there too.
CVxRefPtr<CVxProjTimeline> referenceTimeline(CVxStreamingContext* context, const SReferenceMedia& media)
{
    SVxProjVideoSettings video;
    video.width = 1920;
    video.height = 1080;
    CVxRefPtr<CVxProjTimeline> timeline = context->createTimeline(video, { 25, 1 }, {}, 0);
    CVxRefPtr<CVxProjVideoTrack> track;
    if (!timeline || timeline->appendVideoTrack(&track) < 0)
        return nullptr;
    if (track->appendClipTrimmed(CVxString::fromUtf8(media.first.c_str()), 0, 5 * kSecond) < 0
        || track->appendClipTrimmed(CVxString::fromUtf8(media.second.c_str()), kSecond / 2 + 20000, 5520000) < 0)
        return nullptr;
    return timeline;
}

void BM_ExportReferenceEdit_Tarnelo(benchmark::State& state)
{
    application();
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
    for (auto _ : state) {
        removeOutput(media.output);
        if (!context->compileTimeline(timeline.get(), 0, 10 * kSecond, output, 256, 1, 1.0f, settings, 0)
            || !pumpUntil([&] { return context->getStreamingEngineState() == 5; })
            || !pumpUntil([&] { return context->getStreamingEngineState() == 0; })) {
            state.SkipWithError("the compile did not run");
            break;
        }
    }
    if (!producedOutput(media.output))
        state.SkipWithError("the compile wrote nothing");
    context->removeTimeline(timeline.get());
    CVxStreamingContext::destroyInstance();
}

// Times a peer's command line that exports the reference edit to the media's output.
void timePeerExport(benchmark::State& state, const char* peer,
    const std::function<std::vector<std::string>(const SReferenceMedia&, const std::string&)>& commandFor)
{
    const SReferenceMedia* found = referenceMedia();
    if (!found) {
        state.SkipWithError("the reference clips cannot be written");
        return;
    }
    const SReferenceMedia& media = *found;
    const std::vector<std::string> command = commandFor(media, std::to_string(kVideoBitrate));
    const std::string failure = std::string(peer) + " failed (scripts/install-deps installs it)";
    for (auto _ : state) {
        removeOutput(media.output);
        if (!runBenchCommand(command) || !producedOutput(media.output)) {
            state.SkipWithError(failure.c_str());
            break;
        }
    }
}

void BM_ExportReferenceEdit_FfmpegCommand(benchmark::State& state)
{
    timePeerExport(state, "ffmpeg", [](const SReferenceMedia& media, const std::string& bitrate) {
        return std::vector<std::string> { "ffmpeg", "-y", "-loglevel", "error", "-i", media.first, "-i",
            media.second, "-filter_complex",
            "[0:v][1:v]xfade=transition=fade:duration=1:offset=4.5,format=yuv420p[v];[0:a][1:a]acrossfade=d=1[a]",
            "-map", "[v]", "-map", "[a]", "-t", "10", "-c:v", "libx264", "-preset", kPreset, "-b:v", bitrate,
            "-maxrate", bitrate, "-bufsize", bitrate, "-c:a", "aac", media.output };
    });
}

void BM_ExportReferenceEdit_Melt(benchmark::State& state)
{
    // The last 25 frames of the first clip mix with the first 25 of the second: 250 frames.
    timePeerExport(state, "melt", [](const SReferenceMedia& media, const std::string& bitrate) {
        return std::vector<std::string> { "melt", "-silent", "-profile", "atsc_1080p_25", media.first, "in=0",
            "out=136", media.second, "in=0", "out=137", "-mix", "25", "-mixer", "luma", "-mixer", "mix:-1",
            "-consumer", "avformat:" + media.output, "vcodec=libx264", std::string("preset=") + kPreset,
            "vb=" + bitrate, "maxrate=" + bitrate, "bufsize=" + bitrate, "acodec=aac", "threads=0",
            "real_time=-" + std::to_string(benchCoreCount()) };
    });
}

} // namespace

BENCHMARK(BM_ExportReferenceEdit_Tarnelo)->Name("ExportReferenceEdit/Vx")->Unit(benchmark::kSecond)->UseRealTime();
BENCHMARK(BM_ExportReferenceEdit_FfmpegCommand)
    ->Name("ExportReferenceEdit/FfmpegCommand")
    ->Unit(benchmark::kSecond)
    ->UseRealTime();
BENCHMARK(BM_ExportReferenceEdit_Melt)->Name("ExportReferenceEdit/Melt")->Unit(benchmark::kSecond)->UseRealTime();
