/*
 * Times exports in two ways: our compile, started on the streaming context and followed through
 * its engine state, and a peer's command line, run as a child process. Both delete the old output
 * before the clock starts, check that a non-empty file was written, and record the mean seconds as
 * a figure that a later row can compare. While our compile runs, a callback object notes on the
 * same clock when progress was reported. The settings and the melt command draw on the same preset
 * and bitrate, so that the encoders are asked for like work.
 */
#include "VxBenchExport.h"

#include "CVxMessageLogger.h"
#include "CVxStreamingContext.h"
#include "IVxStreamingContextCallback.h"
#include "VxBenchApplication.h"
#include "VxBenchCommand.h"
#include "VxBenchCores.h"
#include "VxBenchFigures.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>

namespace {

// Longest wait for one compile of ours.
constexpr int kCompileDeadlineMs = 10 * 60 * 1000;

// On failure file_size returns the largest value of its type, which is above 0, so the error has
// to be looked at as well.
bool producedOutput(const std::string& path)
{
    std::error_code error;
    return std::filesystem::file_size(path, error) > 0 && !error;
}

// Without this an output left by an earlier iteration could pass for the result of a failed one. A
// file that is not there is no error.
void removeOutput(const std::string& path)
{
    std::error_code error;
    std::filesystem::remove(path, error);
}

// When the compile told its progress: its first notice (programs built or loaded, the first frame
// through; run in a fresh process with an empty cache folder to time a cold start) and the longest
// time between two notices, where a user watches the progress stand still.
class CExportNotices final : public CVxDummyStreamingContextCallback {
public:
    // Resets the figures for one compile and borrows its clock; progress counts only while a clock
    // is set.
    void start(const CBenchClock& clock)
    {
        m_clock = &clock;
        startSeconds = -1.0;
        m_lastSeconds = 0.0;
        stallSeconds = 0.0;
    }
    // Closes the last gap, from the final notice to the end of the compile. If no progress was
    // ever told, startSeconds becomes the time of the end.
    void stop()
    {
        if (m_clock)
            noteProgress();
        m_clock = nullptr;
    }
    void onCompileFloatProgress(CVxProjTimeline*, float) override
    {
        if (m_clock)
            noteProgress();
    }

    double startSeconds = -1.0;
    double stallSeconds = 0.0;

private:
    // The wait before the first notice counts as a gap too, because m_lastSeconds begins at 0.
    // Notices at 2.0 and 2.5 s and a stop at 4.0 s give gaps of 2.0, 0.5 and 1.5 s: startSeconds
    // is 2.0 and stallSeconds 2.0.
    void noteProgress()
    {
        const double now = m_clock->wallSeconds();
        if (startSeconds < 0.0)
            startSeconds = now;
        stallSeconds = std::max(stallSeconds, now - m_lastSeconds);
        m_lastSeconds = now;
    }

    const CBenchClock* m_clock = nullptr;
    double m_lastSeconds = 0.0;
};

} // namespace

void benchPrepareExport()
{
    benchApplication();
    VxSetLogLevel(1);
    setenv("VX_AUDIO_OUTPUT", "null", 1);
}

CVxSettingsMap benchExportSettings()
{
    CVxSettingsMap settings;
    settings.emplace(
        CVxString::fromLatin1("software-encoder-preset"), CVxVariant(CVxString::fromLatin1(kBenchExportPreset)));
    settings.emplace(CVxString::fromLatin1("software-encoder-mode"), CVxVariant(CVxString::fromLatin1("abr")));
    // The cast gives the variant a long long whatever type std::int64_t is on the platform.
    settings.emplace(CVxString::fromLatin1("video-bitrate"), CVxVariant(static_cast<long long>(kBenchExportBitrate)));
    return settings;
}

void timeOurExport(
    benchmark::State& state, CVxStreamingContext& context, const SBenchCompile& compile, const std::string& figure)
{
    const CVxString output = CVxString::fromUtf8(compile.output.c_str());
    CExportNotices notices;
    context.setStreamingContextCallback(&notices);
    double seconds = 0.0;
    double stall = 0.0;
    for (auto _ : state) {
        removeOutput(compile.output);
        // Made after the old file is gone, so that the deletion is not timed.
        const CBenchClock clock;
        notices.start(clock);
        const auto inState = [&](std::int32_t state) {
            return benchPumpUntil([&] { return context.getStreamingEngineState() == state; }, kCompileDeadlineMs);
        };
        // State 5 has to be seen before state 0 is waited for: an engine that still reports 0
        // right after the call would otherwise be taken for finished.
        if (!context.compileTimeline(compile.timeline, 0, compile.end, output, compile.resolutionGrade, 1, 1.0f,
                compile.settings, compile.flags)
            || !inState(5) || !inState(0)) {
            state.SkipWithError("the compile did not run");
            break;
        }
        seconds += clock.wallSeconds();
        // Overwritten by each iteration, so the row shows the cores of the last one, while the
        // stall is the longest of them all.
        state.counters["cores"] = clock.busyCores();
        notices.stop();
        stall = std::max(stall, notices.stallSeconds);
        // The first iteration's start is the process's first.
        if (!state.counters.count("start"))
            state.counters["start"] = notices.startSeconds;
    }
    // The notices live on this function's stack, so the context must let go of them before it
    // returns.
    context.setStreamingContextCallback(nullptr);
    state.counters["stall"] = stall;
    if (!producedOutput(compile.output))
        state.SkipWithError("the compile wrote nothing");
    else
        benchRecordFigure(figure, seconds / double(state.iterations()));
}

void timePeerExport(benchmark::State& state, const std::string& peer, const std::vector<std::string>& command,
    const std::string& output, const std::string& figure)
{
    // Made ahead of the loop, so that building the text is not timed.
    const std::string failure = peer + " failed (scripts/install-deps installs it)";
    double seconds = 0.0;
    for (auto _ : state) {
        removeOutput(output);
        const CBenchClock clock;
        if (!runBenchCommand(command) || !producedOutput(output)) {
            state.SkipWithError(failure.c_str());
            // Leaves without recording, so a failed peer adds no figure to the run.
            return;
        }
        seconds += clock.wallSeconds();
        // The child's processor time is included, because runBenchCommand has waited for it.
        state.counters["cores"] = clock.busyCores();
    }
    benchRecordFigure(figure, seconds / double(state.iterations()));
}

std::vector<std::string> benchMeltCommand(
    const std::string& profile, const std::vector<std::string>& edit, const std::string& output)
{
    const std::string bitrate = std::to_string(kBenchExportBitrate);
    std::vector<std::string> command { "melt", "-silent", "-profile", profile };
    command.insert(command.end(), edit.begin(), edit.end());
    // With four cores allowed this ends in real_time=-4: for melt the sign means that no frame may
    // be dropped, and the number is that of its worker threads.
    command.insert(command.end(),
        { "-consumer", "avformat:" + output, "vcodec=libx264", std::string("preset=") + kBenchExportPreset,
            "vb=" + bitrate, "maxrate=" + bitrate, "bufsize=" + bitrate, "acodec=aac", "threads=0",
            "real_time=-" + std::to_string(benchCoreCount()) });
    return command;
}
