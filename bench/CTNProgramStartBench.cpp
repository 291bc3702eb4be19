// The program started through its entry function, in a process of its own
// (tarnelo_startup_probe), on the X display (xvfb-run -a scripts/bench), with a home of its own:
// - ProgramStart/tarnelo: from the process's start to its shown start window (the time); the
//   counters: from the click on "Start" to an editable timeline (editable_ms), the import of 100
//   generated clips into the media page once the window has settled (import_ms) and the longest
//   the GUI thread kept a 5 ms watchdog timer waiting meanwhile, at worst over the runs (stall_ms).
// - ProgramStart/floor: a bare QApplication showing a frameless QMainWindow with the same style
//   sheet, in a process of its own: the floor of the start.
// - ProgramImport/avformat: libavformat probing the same 100 files: the floor of the import.
#include "CBenchClipFolder.h"
#include "CBenchProgramProbe.h"
#include "VxBenchAvformatProbe.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <ctime>
#include <map>
#include <string>
#include <vector>

namespace {

constexpr int kRuns = 5;

long long monotonicNs()
{
    timespec now {};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return now.tv_sec * 1000000000LL + now.tv_nsec;
}

// One run of the probe in a fresh home: the moments it printed ("start-window" -> ns, ...), with
// "spawned" for the moment before it was started and "stall" for the longest stall; empty when it
// failed.
std::map<std::string, long long> runProbe(const QStringList& arguments)
{
    const CBenchProgramProbe probe(TARNELO_STARTUP_PROBE, "program-home");
    std::map<std::string, long long> moments;
    moments["spawned"] = monotonicNs();
    QByteArray output;
    if (!probe.run(arguments, 120000, &output))
        return {};
    for (const QByteArray& line : output.split('\n')) {
        const QList<QByteArray> words = line.split(' ');
        if (words.size() >= 2)
            moments[words[0].toStdString()] = words[1].toLongLong();
        if (words.size() == 3)
            moments["stall"] = words[2].toLongLong();
    }
    return moments;
}

void ProgramStartTarnelo(benchmark::State& state)
{
    CBenchClipFolder& clips = CBenchClipFolder::instance();
    if (!clips.ready) {
        state.SkipWithError("the clips could not be made");
        return;
    }
    double editable = 0;
    double import = 0;
    long long stall = 0;
    for (auto _ : state) {
        const auto moments = runProbe({ QStringLiteral("program"), QString::fromStdString(clips.folder.path()) });
        if (!moments.count("imported")) {
            state.SkipWithError("the program did not reach the end of the import");
            return;
        }
        state.SetIterationTime((moments.at("start-window") - moments.at("spawned")) / 1e9);
        editable += (moments.at("editable") - moments.at("clicked")) / 1e6;
        import += (moments.at("imported") - moments.at("import-clicked")) / 1e6;
        stall = std::max(stall, moments.at("stall"));
    }
    state.counters["editable_ms"] = editable / double(state.iterations());
    state.counters["import_ms"] = import / double(state.iterations());
    state.counters["stall_ms"] = double(stall) / 1e6;
}

void ProgramStartFloor(benchmark::State& state)
{
    for (auto _ : state) {
        const auto moments = runProbe({ QStringLiteral("floor") });
        if (!moments.count("start-window")) {
            state.SkipWithError("the bare window did not show");
            return;
        }
        state.SetIterationTime((moments.at("start-window") - moments.at("spawned")) / 1e9);
    }
}

void ProgramImportAvformat(benchmark::State& state)
{
    CBenchClipFolder& clips = CBenchClipFolder::instance();
    for (auto _ : state) {
        if (!clips.ready || !benchProbeWithAvformat(clips.files)) {
            state.SkipWithError("the clips could not be probed");
            return;
        }
    }
}

} // namespace

BENCHMARK(ProgramStartTarnelo)->Name("ProgramStart/tarnelo")->UseManualTime()->Iterations(kRuns)->Unit(benchmark::kMillisecond);
BENCHMARK(ProgramStartFloor)->Name("ProgramStart/floor")->UseManualTime()->Iterations(kRuns)->Unit(benchmark::kMillisecond);
BENCHMARK(ProgramImportAvformat)->Name("ProgramImport/avformat")->Iterations(kRuns)->Unit(benchmark::kMillisecond);
